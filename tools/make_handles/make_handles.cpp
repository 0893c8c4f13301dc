// make_handles DEFINITIONS HEADERS
//
// Writes a header of typed field handles for each table and each group of the folder DEFINITIONS.

#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/tables/definitions.h"

#include <iostream>

using namespace tavelorn;

namespace {

// Turns a table or field name into a C++ name for the generated headers by lowering it and, where
// the result is reserved, appending an underscore. A field called Double becomes double_, while
// Price becomes price. The check runs on the lowered form, so the list has to stay in lower case.
// The entry table is there because stemLine declares a constant of that name in the same namespace
// as the handles.
QString identifier(const QString& name) {
    // Keywords, the standard library's macros in lower case, and the name of the stem's own constant.
    static const QStringList reserved =
        QString(
            "alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t "
            "char32_t class co_await co_return co_yield compl concept const const_cast consteval constexpr "
            "constinit continue decltype default delete do double dynamic_cast else enum explicit export "
            "extern false float for friend goto if inline int long mutable namespace new noexcept not "
            "not_eq nullptr operator or or_eq private protected public register reinterpret_cast requires "
            "return short signed sizeof static static_assert static_cast struct switch template this "
            "thread_local throw true try typedef typeid typename union unsigned using virtual void "
            "volatile wchar_t while xor xor_eq errno stderr stdin stdout table")
            .split(u' ');
    const QString lowered = lower(name);
    return reserved.contains(lowered) ? lowered + u'_' : lowered;
}

// Gives the C++ type as source text, to be pasted between the angle brackets of Field. A field
// type without a case of its own becomes Value.
const char* typeOf(const FieldDefinition& field) {
    switch (field.type) {
    case FieldType::Text:
    case FieldType::Memo: return "QString";
    case FieldType::Number: return "Decimal";
    case FieldType::Integer: return "int";
    case FieldType::Logical: return "bool";
    case FieldType::Date: return "Date";
    case FieldType::DateTime: return "DateTime";
    }
    return "Value";
}

// The text is pasted after "TableHome::" in the generated code, so each string must be spelled
// exactly like its enumerator, or the header that uses it will not compile.
const char* nameOf(TableHome home) {
    switch (home) {
    case TableHome::Main: return "Main";
    case TableHome::Start: return "Start";
    case TableHome::Firm: return "Firm";
    case TableHome::Documents: return "Documents";
    case TableHome::Partners: return "Partners";
    case TableHome::Stock: return "Stock";
    case TableHome::Items: return "Items";
    case TableHome::Accounting: return "Accounting";
    case TableHome::Unit: return "Unit";
    case TableHome::None: break;
    }
    return "None";
}

QString commentLine(const QString& comment) {
    // Collapses line breaks and runs of spaces, because the generated comment has to fit on a
    // single line; a second line would be read as code.
    const QString text = comment.simplified();
    if (text.isEmpty())
        return {};
    // A backslash at the end would draw the next line into the comment.
    return "/// " + text + (text.endsWith(u'\\') ? ".\n" : "\n");
}

QString stemLine(const TableTemplate& table) {
    return QString("inline constexpr TableStem table{\"%1\", TableHome::%2};\n\n")
        .arg(table.stem, nameOf(table.home));
}

// Builds one whole header, with the fields in the order of the definition. Tables pass their stem
// constant as the preamble; groups pass nothing and so get handles only.
QString header(const TableTemplate& source, const QString& preamble = {}) {
    const QString space = "tavelorn::" + identifier(source.stem);
    QString text = "// Generated from data/tables/. Change the definition there.\n"
                   "#pragma once\n\n"
                   "#include \"platform/values/field.h\"\n\n";
    text += commentLine(source.about) + "namespace " + space + " {\n\n" + preamble;
    for (const FieldDefinition& field : source.definition.fields) {
        const FieldNotes notes = source.notes[field.name];
        text += commentLine(notes.comment);
        // Only the handle's name is lowered; the string keeps the spelling of the definition. A
        // text field NAME gives Field<QString> name{"NAME"}. The document number mark takes
        // precedence over the declared type.
        text += QString("inline constexpr Field<%1> %2{\"%3\"};\n")
                    .arg(notes.isDocumentNumber ? "DocumentNumber" : typeOf(field), identifier(field.name),
                         field.name);
    }
    return text + "\n} // namespace " + space + "\n";
}

/// Whoever writes a file for others asks it of each field by the table's name, whatever table that is.
QString secretsHeader(const std::vector<TableTemplate>& tables) {
    QString pairs;
    for (const TableTemplate& table : tables) {
        for (const FieldDefinition& field : table.definition.fields) {
            if (table.notes[field.name].secret)
                pairs += QString("        {u\"%1\", u\"%2\"},\n").arg(table.stem, field.name);
        }
    }
    // The generated function accepts a bare stem or a stem followed by exactly two more
    // characters. With the stem SYLUSK, SYLUSK00 matches at 6 + 2 characters, but SYLUSK001 does
    // not. Both names are compared without regard to case.
    return "// Generated from data/tables/. Change the definition there.\n"
           "#pragma once\n\n"
           "#include <QString>\n\n#include <utility>\n\n"
           "namespace tavelorn {\n\n"
           "/// Whether the field of the table (\"SYLUSK00\" or its stem) holds a password, its hash\n"
           "/// or a sealed secret, as its definition marks it; no file written for others carries one.\n"
           "inline bool isSecretField(const QString& table, const QString& field) {\n"
           "    static constexpr std::pair<const char16_t*, const char16_t*> secrets[]{\n" +
           pairs +
           "    };\n"
           "    for (const auto& [stem, name] : secrets) {\n"
           "        const QString own = QString::fromUtf16(stem);\n"
           "        const bool sameTable = table.startsWith(own, Qt::CaseInsensitive) &&\n"
           "                               (table.size() == own.size() || table.size() == own.size() + 2);\n"
           "        if (sameTable && field.compare(QString::fromUtf16(name), Qt::CaseInsensitive) == 0)\n"
           "            return true;\n"
           "    }\n"
           "    return false;\n"
           "}\n\n"
           "} // namespace tavelorn\n";
}

/// The content of each header by its file name.
std::map<QString, QString> headersOf(const QString& definitions) {
    std::map<QString, QString> headers;
    const std::vector<TableTemplate> tables = readTableTemplates(definitions);
    for (const TableTemplate& table : tables)
        headers[lower(table.stem) + ".h"] = header(table, stemLine(table));
    headers["secret_fields.h"] = secretsHeader(tables);
    for (const TableTemplate& group : readFieldGroups(definitions)) {
        // Tables are already in the map at this point, and emplace does not replace an entry, so a
        // group whose lowered name is taken stops the run instead of overwriting a header.
        if (!headers.emplace(lower(group.stem) + ".h", header(group)).second)
            throw Error(QString("%1 is the name of both a table and a group").arg(group.stem));
    }
    return headers;
}

/// Leaves alone the files that are right already, so that their users are not rebuilt.
void update(const QString& folder, const std::map<QString, QString>& headers) {
    makeFolder(folder);
    // Removes headers whose definition is gone. Any other .h file in the folder goes too, so
    // nothing written by hand can be kept there.
    for (const QString& name : listFiles(folder, "*.h")) {
        // File names are appended directly, so folder must end with a separator.
        if (!headers.contains(name))
            removeFile(folder + name);
    }
    for (const auto& [name, text] : headers) {
        // Compares the UTF-8 bytes that would be written, and reads the old file only if it
        // exists.
        if (!fileExists(folder + name) || readBytes(folder + name) != text.toUtf8())
            writeBytes(folder + name, text.toUtf8());
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_handles DEFINITIONS HEADERS\n";
        return 2;
    }
    try {
        // All headers are built in memory before update starts, so an error in the definitions
        // leaves the output folder untouched.
        update(asFolder(argv[2]), headersOf(argv[1]));
        return 0;
    } catch (const Error& error) {
        // An Error ends with code 1, which a build can tell apart from the 2 for a wrong number of
        // arguments.
        std::cerr << error.what() << '\n';
        return 1;
    }
}
