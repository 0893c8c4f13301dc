#pragma once

#include "platform/tables/cursor.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace tavelorn {

/// A row of the report catalogue SYREPO: one layout variant of a report.
struct ReportVariant {
    QString report; ///< the base code that its variants share
    QString modif;  ///< the variant, and the stem of its layout file
    QString popis;  ///< its caption, and the subject of a mailed output
    QString typ;    ///< "R" a report, "L" labels, other a text layout
    QString predtiskem;
    QString potisku;
    QString nextrepo;

    bool isLabel() const { return typ == u"L"; }
    bool isText() const { return typ != u"R" && typ != u"L"; }
};

/// The variants of a report that the user may print, ordered by their code.
struct ReportChoice {
    QString base;
    std::vector<ReportVariant> variants;
    /// The variant asked for; none when its access formula refused it.
    std::optional<std::size_t> initial;
    /// The catalogue's rows of those variants, in a table of their own that a formula may be lent.
    std::optional<Cursor> rows;
};

/// Finds a report code: as a base of its own, else as a variant of the base that ends in 01 instead of its
/// last two characters. Shows SYTISK 1 for a code that is in neither place and SYTISK 2 for a missing layout
/// file, and then gives nothing.
std::optional<ReportChoice> findReport(const QString& code);

/// The layout file of a code in the firm's folder of layouts, by the kind of a catalogue row.
QString layoutPath(const QString& code, const QString& typ);

/// The variant and the layouts that its NEXTREPO chain prints after it in the same job, each once; the chain
/// also ends at a code that the base does not have, which is printed last.
QStringList layoutChain(const ReportVariant& chosen);

} // namespace tavelorn
