// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace namenswerk::test {

// Small audio files built byte by byte, each the smallest its format's
// readers accept, holding the tags given. A tag is named as in the template
// ("artist", "title", "album", "year", "track", "genre", "comment"); the
// formats spell them their own way.
using TagFields = std::vector<std::pair<QString, QString>>;

// An ID3v2 tag of version 3 (texts in UTF-16) or 4 (texts in UTF-8), with
// its frames in the order given and no padding: the last frame ends where
// the tag ends. A "\0" in a value separates several values.
QByteArray id3v2Tag(const TagFields &tags, int version);
// The same tag with an extended header before its frames (six bytes that
// count themselves in version 4, ten that do not in version 3), its flag
// set and the tag's size grown to match.
QByteArray withExtendedHeader(const QByteArray &id3v2Tag);
// A version 4 tag with a footer: its flag set and the header's copy behind
// the frames.
QByteArray withFooter(const QByteArray &id3v2Tag);
// Two MPEG audio frames behind an ID3v2 tag.
QByteArray mp3WithId3v2(const TagFields &tags, int version);
// Two MPEG audio frames followed by an ID3v1.1 tag (Latin-1, fixed widths;
// the genre is given as its number).
QByteArray mp3WithId3v1(const TagFields &tags);
// FLAC stream header and a Vorbis comment block.
QByteArray flacWithVorbisComment(const TagFields &tags);
// Ogg pages with the Vorbis identification, comment and setup headers.
QByteArray oggVorbis(const TagFields &tags);
// An M4A box tree with the iTunes item list.
QByteArray m4a(const TagFields &tags);
// An APE version 2 tag (footer only), as APE, WavPack and MP3 files end
// with it. A "\0" in a value separates several values.
QByteArray apeTag(const TagFields &tags);
// A Monkey's Audio file: its header and a little audio, then the APE tag
// unless no tags are given.
QByteArray monkeysAudio(const TagFields &tags);
// A WavPack block, then the APE tag unless no tags are given.
QByteArray wavPack(const TagFields &tags);
// A Musepack (SV8) stream start, then the APE tag unless no tags are given.
QByteArray musepack(const TagFields &tags);

} // namespace namenswerk::test
