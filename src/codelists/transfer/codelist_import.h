#pragma once

#include "codelists/transfer/exchange_file.h"

namespace tavelorn {

/// The field names in an index key: "ZOBRAZENI+STR(PORADI,3)" gives ZOBRAZENI and PORADI.
QStringList keyFields(const QString& key);

/// The key of a row as the import compares it: text at the field's width, a number right-aligned with its
/// decimals, a date as YYYYMMDD, anything else "T" or "F".
QString keyForm(const Record& row, const QStringList& fields);

/// What fills a field of the code list: a field of the source file, or a formula over the source row.
struct ImportSource {
    QString text;
    bool isFormula = false;
};

enum class ImportMode {
    AddOnly = 1, ///< rows already present stay as they are
    Update = 2,
};

/// Fills a code list from a DBF file: the rows whose key is new are added; in Update mode the others get the
/// assigned fields anew. Each row is written in a short transaction of its own.
class CodeListImport {
public:
    /// Over the table's current order; nothing, after IMPORT 24, when its key names no field.
    static std::optional<CodeListImport> over(Cursor target, const QString& viewCode);

    struct Target {
        FieldDefinition field;
        QString caption;
        std::optional<int> source; ///< in sources()
    };

    const std::vector<Target>& targets() const { return targets_; }
    const std::vector<ImportSource>& sources() const { return sources_; }
    /// The fields of the source file, none before one is open.
    QStringList sourceFields() const;
    bool hasSource() const { return source_.has_value(); }

    /// Opens the file and assigns each field of the code list its namesake; false, after IMPORT 6, when
    /// there is no such file. Whatever was assigned before is forgotten.
    bool open(const QString& path);
    /// False, after telling the user why, for one that does more than compute a value (Formula::typed).
    bool addFormula(const QString& text);
    /// False, after telling the user why, when the target has a source already.
    bool assign(std::optional<int> source, std::optional<int> target);
    void unassign(int target);

    /// The fields that pair a source row with a row of the code list, in order.
    QStringList sourceKey, targetKey;

    /// False, after telling the user why, when there is nothing to import.
    bool run(ImportMode mode);

private:
    CodeListImport(Cursor target, std::vector<Target> targets, QStringList keyFields);

    Value valueFor(const ImportSource& source, const Record& row) const;

    Cursor table_;
    std::vector<Target> targets_;
    std::vector<ImportSource> sources_;
    QStringList tableKey_;
    std::optional<ExchangeRows> source_;
};

} // namespace tavelorn
