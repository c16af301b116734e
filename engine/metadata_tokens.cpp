// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/metadata_tokens.h"

#include <algorithm>
#include <array>

namespace namenswerk {

namespace {

// A kind of token whose value is read from inside the file: its plain and
// its conditional form, and which of its fields a token names.
struct MetadataKind {
    TemplateToken::Kind plain;
    TemplateToken::Kind condition;
    int (*field)(const TemplateToken &token);
};

// Capture dates are not among them: a file without one takes its
// modification date, and its status says so. A new kind joins with its row.
constexpr std::array MetadataKinds{
    MetadataKind{TemplateToken::AudioTag, TemplateToken::AudioTagCondition,
                 [](const TemplateToken &token) { return int(audioTagFieldOf(token)); }},
    MetadataKind{TemplateToken::CameraField, TemplateToken::CameraFieldCondition,
                 [](const TemplateToken &token) { return int(cameraFieldOf(token)); }},
};

const MetadataKind *metadataKindOf(TemplateToken::Kind kind)
{
    const auto *found =
        std::find_if(MetadataKinds.begin(), MetadataKinds.end(), [kind](const MetadataKind &m) {
            return m.plain == kind || m.condition == kind;
        });
    return found == MetadataKinds.end() ? nullptr : found;
}

// "=" with nothing after it tests for a missing value, "*" for one that is there.
bool testsPresence(const TemplateToken &condition)
{
    return condition.cond.isEmpty() || condition.cond == u"*";
}

bool isCovered(const TemplateToken &token, const MetadataKind &kind,
               const std::vector<TemplateToken> &tokens)
{
    const int field = kind.field(token);
    return std::any_of(tokens.begin(), tokens.end(), [&](const TemplateToken &other) {
        return other.kind == kind.condition && kind.field(other) == field && testsPresence(other);
    });
}

} // namespace

std::vector<bool> tokensNeedingValues(const std::vector<TemplateToken> &tokens)
{
    std::vector<bool> needed(tokens.size(), false);
    for (std::size_t index = 0; index < tokens.size(); ++index) {
        const TemplateToken &token = tokens[index];
        const MetadataKind *kind = metadataKindOf(token.kind);
        needed[index] =
            kind != nullptr && token.kind == kind->plain && !isCovered(token, *kind, tokens);
    }
    return needed;
}

} // namespace namenswerk
