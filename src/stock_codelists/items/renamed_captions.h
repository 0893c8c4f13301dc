#pragma once

#include <QString>

#include <optional>

namespace tavelorn {

/// The caption that an installation gives a control in place of the designed one: from the caption table when
/// it is open, else from the first line of "POPISY.BUT" that begins with the control's name and ";".
QString renamedCaption(const QString& control, const QString& designed);

/// The caption that one line of "POPISY.BUT" gives the control, or nothing: "NAME;Text" and "NAME;Text;…".
std::optional<QString> captionInLine(const QString& line, const QString& control);

} // namespace tavelorn
