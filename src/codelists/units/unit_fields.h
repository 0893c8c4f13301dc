#pragma once

#include <QStringList>

#include <set>

namespace tavelorn {

/// The fields of a unit's row that the units of a module use. SYSPRJ has a row for each page of the set-up
/// wizard on which a field stands. A field that stands on two pages means another thing on each, to other
/// modules (the IBAN of a bank's unit is kept where another unit keeps its terms of delivery), so each page's
/// row speaks for its own page.
class UnitFields {
public:
    explicit UnitFields(const QString& module);

    /// On any page; the name in any case.
    bool uses(const QString& field) const;
    /// On that page of the wizard.
    bool uses(const QString& field, int page) const;
    /// In capitals, each once, in the order of SYSPRJ's tag.
    QStringList names() const;

private:
    std::set<std::pair<QString, int>> used_;
    QStringList names_;
};

/// One sentence on what a field of a unit's row means; empty for a field that the editor does not show.
QString meaningOfUnitField(const QString& name);

} // namespace tavelorn
