// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/input_memory.h"

namespace namenswerk {

// The five inputs are copied in the order of the TextInputs fields.
TextInputs textInputsOf(const RenameSettings &settings)
{
    return {settings.regFindname, settings.regFindext, settings.regReplace, settings.txtFind,
            settings.txtReplace};
}

void InputMemory::rememberInputs(const TextInputs &inputs)
{
    slots_[std::size_t(slot_)] = inputs;
    slot_ = 1 - slot_;
}

TextInputs InputMemory::restoreInputs()
{
    // After two remembers (A into 0, B into 1), slot 0 is due again, so restores give A, then B.
    TextInputs inputs = slots_[std::size_t(slot_)];
    slot_ = 1 - slot_;
    return inputs;
}

} // namespace namenswerk
