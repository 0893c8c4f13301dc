#pragma once

#include "codelists/transfer/codelist_import.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

/// impcisl, "Import položek číselníku": the user names a DBF file, assigns its fields or formulas to the
/// fields of the code list, says by which fields the rows of both sides are paired, and imports.
class impcisl : public mainform {
public:
    /// The alias of the code list's table and the view code of its grid, or none. Refuses to open, after
    /// IMPORT 24, when the table's key names no field.
    impcisl(const QString& tableAlias, const QString& viewCode = {});

    /// Opens the source file as leaving its box does.
    bool openSource(const QString& path);
    /// The template import: the source key is made of the template's fields that are key fields of the list.
    void pairByKeyFields();
    /// Imports in this mode and closes.
    bool importAll(ImportMode mode);

private:
    Layout layout() override;
    bool init() override;
    void whenClosed() override;

    Layout keyPage(const QString& name, const std::function<QStringList&()>& key,
                   const std::function<QStringList()>& available);
    void chooseFile();
    void refill();

    QString tableAlias_, viewCode_;
    std::optional<Order> previousOrder_;
    std::optional<CodeListImport> import_;
    QString zdrsb, hodnota;
    int imptyp = int(ImportMode::Update);
};

} // namespace tavelorn
