#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tavelorn {

// An exchange file is an optional 13-byte frame, then a body of CR LF lines in code page 1250. The frame
// names the kind of the file and carries the Adler-32 checksum and the length of the body, little-endian.

/// What a frame says a file holds: "EXP" documents, "ECI" code lists, "EXD" a change journal, "EXR" its
/// confirmation, "EPH" a VAT report.
struct FrameKind {
    QByteArray letters; ///< written, "EE"
    char kindByte = 1;
};

inline constexpr int frameLength = 13;

/// The kind that a writer puts in front of a body of that kind; empty for an unknown kind.
std::optional<FrameKind> frameKindFor(const QString& kind);
/// The frame for this body.
QByteArray frameOf(const QByteArray& body, const FrameKind& kind);
/// Whether the file is framed as one of that kind (any accepted kind when empty), with its length and
/// checksum right (OVERIMPSB).
bool OVERIMPSB(const QByteArray& file, const QString& kind);
/// Whether the file begins as a frame of an accepted kind does, while the body that the frame's length names
/// is cut short or fails its checksum: the file was damaged, cut or changed after framing. Lines appended
/// after a whole framed body, as an export into an existing file appends them, do not break it.
bool frameIsBroken(const QByteArray& file);
/// Where the body starts: after a frame of any accepted kind whose length fits the file, else at its first
/// byte, since a file without a frame is a body alone.
int bodyStart(const QByteArray& file);

} // namespace tavelorn
