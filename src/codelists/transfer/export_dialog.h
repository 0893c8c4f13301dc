#pragma once

#include "ui/windows/mainform.h"

namespace tavelorn {

/// expcisl, "Export položek číselníku": writes the rows of a list window, with the fields that the user
/// ticks, into an exchange file.
class expcisl : public mainform {
public:
    /// The alias of the code list's table, the view code of its grid, and the alias of the rows shown, which
    /// is the table's when it is left out.
    expcisl(const QString& tableAlias, const QString& viewCode, const QString& rowsAlias = {});

private:
    Layout layout() override;
    bool init() override;

    void chooseFile();
    void writeFile();

    QString tableAlias_, viewCode_, rowsAlias_;
    std::vector<FieldDefinition> fields_;
    QString soubor;
    bool expdat = false;
    bool hasExportDate_ = false;
};

} // namespace tavelorn
