/*
 * Turns TOML files into records of one table, checking each value against its field.
 * readShippedRows() passes the table's files to a single Reader, which gathers rows and remembers
 * their identities, so a key repeated in another file is caught too. The helpers throw an Error
 * that tells only what is wrong; Reader::read() adds the path and line.
 */
#include "maintenance/installation/shipped_rows.h"

#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/values/code_page.h"

#include <toml++/toml.h>

namespace tavelorn {
namespace {

QString textOf(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), utf8.size());
}

Value textFor(const FieldDefinition& field, const QString& text) {
    if (field.valueType() == ValueType::Number) {
        if (const std::optional<Decimal> number = Decimal::parse(text))
            return *number;
        throw Error(text + " není číslo");
    }
    // Checked here so that a long text is reported with its line and not cut. Only fields of the
    // type Text have this limit.
    if (field.type == FieldType::Text && text.size() > field.width)
        throw Error(QString("text je delší než pole %1 (%2 znaků)").arg(field.name).arg(field.width));
    // A character that code page 1250 lacks does not come back the same from encoding and
    // decoding.
    if (decode(encode(text)) != text)
        throw Error("text pole " + field.name + " má znak mimo kódovou stránku 1250");
    return text;
}

// The TOML type decides, and a string is then read by the type of its field. A TOML float has no
// branch and is refused, so a number with decimals is written as a string, "0.5", and parsed as a
// Decimal.
Value valueFor(const FieldDefinition& field, const toml::node& node) {
    if (const auto* text = node.as_string())
        return textFor(field, textOf(text->get()));
    if (const auto* whole = node.as_integer())
        return Decimal(whole->get());
    if (const auto* logical = node.as_boolean())
        return logical->get();
    if (const auto* date = node.as_date())
        return Date(date->get().year, date->get().month, date->get().day);
    throw Error("pole " + field.name + " má hodnotu nepovoleného typu");
}

void fill(Record& row, const toml::table& fields) {
    for (const auto& [name, node] : fields) {
        const FieldDefinition* field = row.find(textOf(name.str()));
        if (!field)
            throw Error("tabulka nemá pole " + textOf(name.str()));
        row.setValue(field->name, valueFor(*field, node));
    }
}

class Reader {
public:
    explicit Reader(Record newRow) : newRow_(std::move(newRow)) {}

    void read(const QString& path) {
        try {
            line_ = 1;
            take(toml::parse(readBytes(path).toStdString()));
        } catch (const toml::parse_error& fault) {
            throw Error(QString("%1:%2: %3").arg(path).arg(fault.source().begin.line).arg(fault.what()));
        } catch (const Error& fault) {
            throw Error(QString("%1:%2: %3").arg(path).arg(line_).arg(fault.message()));
        }
    }

    ShippedRows shipped;

private:
    void take(const toml::table& file) {
        const toml::array* key = file["key"].as_array();
        const toml::array* rows = file["rows"].as_array();
        if (!key || !rows)
            throw Error("chybí key nebo rows");
        // The last file read decides the key, while `seen_` keeps identities from the earlier
        // ones. The files of one table therefore have to name the same key.
        shipped.key.clear();
        for (const toml::node& field : *key)
            shipped.key << textOf(field.value_or(std::string_view()));

        // Values come in three layers: the new row, the fields of `with`, then the row's own. With
        // x = 1 in `with`, a row that says x = 2 gets 2 and one that does not name x gets 1.
        Record common = newRow_;
        if (const toml::table* with = file["with"].as_table())
            fill(common, *with);
        for (const toml::node& row : *rows)
            take(row, common);
    }

    void take(const toml::node& fields, Record row) {
        line_ = static_cast<int>(fields.source().begin.line);
        if (!fields.is_table())
            throw Error("řádek musí být ve složených závorkách");
        fill(row, *fields.as_table());
        // The identity is taken after filling, so key fields that come from `with` count.
        if (!seen_.insert(shipped.identityOf(row)).second)
            throw Error("řádek s tímto klíčem už existuje");
        shipped.rows.push_back(std::move(row));
    }

    Record newRow_;
    std::set<QString> seen_;
    int line_ = 0;
};

} // namespace

QString ShippedRows::identityOf(const Record& row) const {
    QStringList pieces;
    for (const QString& field : key)
        pieces << row.value(field).toDisplay();
    // The tab keeps the pieces apart: "A" and "BC" differ from "AB" and "C".
    return pieces.join(u'\t');
}

// With neither the file nor the folder, the answer has no key and no rows, and nothing is thrown.
ShippedRows readShippedRows(const QString& folder, const QString& stem, const Record& newRow) {
    const QString base = asFolder(folder) + lower(stem);
    Reader reader(newRow);
    if (fileExists(base + ".toml"))
        reader.read(base + ".toml");
    if (folderExists(base)) {
        for (const QString& file : listFiles(base, "*.toml"))
            reader.read(asFolder(base) + file);
    }
    return reader.shipped;
}

} // namespace tavelorn
