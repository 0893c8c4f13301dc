/*
 * Gathers the names on which the source code and the shipped rows rely, and tells whether each of
 * them exists. Source files and formulas become passages, which are searched with regular
 * expressions; formulas are also asked for the names they call in vain, and some fields hold a
 * bare name that is taken directly. The outcome is one list of mentions, each with its kind, name
 * and place. The rows are read from the open firm and routines are looked up in the registry, so
 * both must be ready before the functions that use them are called.
 */
#include "mentions.h"

#include "core/context/unit.h"
#include "handles/syedit.h"
#include "handles/syerhl.h"
#include "handles/syfdef.h"
#include "handles/syfpdf.h"
#include "handles/syfpol.h"
#include "handles/syfset.h"
#include "handles/syfsql.h"
#include "handles/syjedn.h"
#include "handles/symenu.h"
#include "handles/symods.h"
#include "handles/sypopu.h"
#include "handles/syprav.h"
#include "handles/sysprs.h"
#include "platform/formula/registry.h"
#include "platform/tables/definitions.h"
#include "support/source_folder.h"
#include "ui/grids/placeholders.h"
#include "ui/menus/built_commands.h"

#include <QDirIterator>
#include <QRegularExpression>

namespace tavelorn {
namespace {

/// A field of shipped rows that holds a formula.
struct FormulaField {
    TableStem table;
    QString field;
    // Such a text is no formula until its placeholders are replaced, so shippedFormulas does that
    // first.
    bool hasPlaceholders = false;
};

const FormulaField formulaFields[] = {
    {syerhl::table, "popis"},          {sypopu::table, "pristup"},        {sypopu::table, "xpos"},
    {sypopu::table, "ypos"},           {symenu::table, "pristup"},        {sysprs::table, "uzplnit"},
    {syfsql::table, "soubor"},         {syfpol::table, "definice", true}, {syfpol::table, "pristup", true},
    {syfpdf::table, "definice", true}, {syfset::table, "bpodm", true},
};

/// A field of shipped rows that holds a name.
struct NameField {
    TableStem table;
    QString field;
    Mention::Kind kind;
    // Appended to the field's value to get the full name: a detail of "ABC" is looked for as the
    // class "ABC01".
    QString suffix;
};

const NameField nameFields[] = {
    {symods::table, "vzor", Mention::Class},     {symods::table, "detail", Mention::Class, "01"},
    {symods::table, "soubor", Mention::Table},   {syjedn::table, "vyrnofce", Mention::Routine},
    {syedit::table, "whenfc", Mention::Routine}, {syedit::table, "validfc", Mention::Routine},
    {sypopu::table, "relpop", Mention::Popup},   {symenu::table, "relpop", Mention::Popup},
    {syfdef::table, "predek", Mention::View},    {syfpol::table, "zobrazeni", Mention::View},
    {syfpol::table, "trida", Mention::Class},    {syfpdf::table, "trida", Mention::Class},
};

/// How code and formulas name a thing. The name is what the groups capture, put together by `name`.
struct Phrase {
    Mention::Kind kind;
    QString pattern;
    // A backslash and a digit stand for a group, and what follows is kept: "\\1\\201" with the
    // groups "sk" and "stlo" gives "skstlo01".
    QString name = "\\1";
};

// A blank stands for optional white space, so a call broken over two lines is found too. A number
// chosen by a condition needs two patterns: in Chyba("SYSTEM", x ? 107 : 108) one finds "SYSTEM
// 107", the other "SYSTEM 108". A call that names both a table and a view or tag is likewise
// matched by several patterns, one for each kind.
const Phrase phrases[] = {
    {Mention::Message, R"~((?:Chyba|Refusal|messageText)\("(\w+)", (\d+))~", "\\1 \\2"},
    {Mention::Message, R"~((?:Chyba|Refusal|messageText)\("(\w+)", [^,;?]+\? (\d+) :)~", "\\1 \\2"},
    {Mention::Message, R"~((?:Chyba|Refusal|messageText)\("(\w+)", [^,;?]+\? \d+ : (\d+))~", "\\1 \\2"},
    {Mention::Right, R"~(Ispris(?:Text|Number|Date|Value)?\( "(\w+)"[,)])~"},
    {Mention::Routine, R"~(registry\(\) \.(?:call|callByReference|hasRoutine)\( "(\w+)"[,)])~"},
    {Mention::Class, R"~((?:registry\(\) \.(?:create|hasClass)|showWindow|GENCISLCLAS)\( "(\w+)"[,)])~"},
    {Mention::Class, R"~((?:showNamedWindow|createDetailByName|declareLauncher)\([^,;]+, "(\w+)"[,)])~"},
    {Mention::Popup, R"~((?:showPopup|hasPopup|GENMENU|PRISMENU)\("(\w+) ?"[,)])~"},
    {Mention::Tag, R"~(open(?:Table)?\( (\w+)::table(?:\.inSet\([^()]*\))?, "(\w+)"[,)])~", "\\1.\\2"},
    {Mention::Table, R"~(GENCISL(?:\(|CLAS\("\w+", )"(\w+)",)~"},
    {Mention::View, R"~(GENCISL(?:\(|CLAS\("\w+", )"(\w+)",)~", "\\101"},
    {Mention::Class, R"~((?:editedIn|openEditor|editRow)\( "(\w+)"[,)])~"},
    {Mention::Tag, R"~(GENCISL(?:\(|CLAS\("\w+", )"(\w+)", "[^"]*", [^,]*, "(\w+)")~", "\\1.\\2"},
    {Mention::View, R"~((?:listGrid\("\w+", |showing\()\{"(\w\w)", "(\w{4})"\})~", "\\1\\201"},
    {Mention::View, R"~((?:listGrid\("\w+", |showing\()\{"(\w\w)", "(\w{4})", "(\w\w)"\})~", "\\1\\2\\3"},
};

QString readText(const QString& path) {
    QFile file(path);
    // Fails loudly, since an empty text would look like a file that names nothing.
    if (!file.open(QIODevice::ReadOnly))
        throw Error("Cannot read " + path);
    return QString::fromUtf8(file.readAll());
}

/// The table's data file and the first fields of the row, which hold its key.
QString placeOf(TableStem table, const Record& row, const QString& field) {
    QStringList key;
    // The tables have different key fields, so those a row lacks are passed over. A row with only
    // skupina SYSTEM and cislo 107 of these reads "row SYSTEM 107".
    for (const char* name :
         {"skupina", "cislo", "zobrazeni", "systpole", "modul", "kod", "polozka", "typ", "poradi"}) {
        if (row.find(name))
            key << row.value(name).toDisplay().trimmed();
    }
    return QString("data/*/%1, row %2, field %3").arg(QString(table.text()).toLower(), key.join(u' '), field);
}

void addPhrases(std::vector<Mention>& found, const Passage& passage) {
    // A blank in a pattern stands for any white space, or none.
    static const auto compiled = [] {
        // Compiled once and kept in the order of phrases, because the loop below uses one index
        // for both. The optional blank " ?" must be replaced before the plain blanks, or its blank
        // would turn into "\\s*" and the question mark would change its meaning.
        std::vector<QRegularExpression> all;
        for (const Phrase& phrase : phrases)
            all.emplace_back("\\b" + QString(phrase.pattern).replace(" ?", "\\x20?").replace(" ", "\\s*"),
                             QRegularExpression::CaseInsensitiveOption);
        return all;
    }();
    for (std::size_t index = 0; index < compiled.size(); ++index) {
        for (const QRegularExpressionMatch& match : compiled[index].globalMatch(passage.text)) {
            QString name = phrases[index].name, place = passage.place;
            // The groups capture only letters, digits and underscores, so inserted text can never
            // be mistaken for the mark of a later group.
            for (int group = 1; group <= match.lastCapturedIndex(); ++group)
                name.replace(u'\\' + QString::number(group), match.captured(group));
            if (passage.kind == Passage::Source)
                place += u':' + QString::number(passage.text.left(match.capturedStart()).count(u'\n') + 1);
            found.push_back({phrases[index].kind, name, place});
        }
    }
}

void addCalls(std::vector<Mention>& found, const Passage& passage) {
    try {
        // A formula gets a leading "=" while a command is passed as it stands. When a routine of
        // the missing name is registered, it can only be the class that is missing.
        for (const QString& name : missingNames((passage.kind == Passage::Formula ? "=" : "") + passage.text))
            found.push_back(
                {registry().hasRoutine(name) ? Mention::Class : Mention::Routine, name, passage.place});
    } catch (const Error&) {
        // That it does not compile is reported by a test of its own.
    }
}

const TableDefinition* definitionOf(const QString& stem) {
    // The templates are read once per process, so the returned pointer stays valid, and a change
    // of the files during the run goes unnoticed. An unknown stem gives null.
    static const std::vector<TableTemplate> tables = readTableTemplates(sourceFolder() + "/data/tables");
    const auto found = std::ranges::find(tables, upper(stem), &TableTemplate::stem);
    return found == tables.end() ? nullptr : &found->definition;
}

// Expects the tag in upper case, as exists passes it; only the defined names are converted here.
bool hasTag(const QString& stem, const QString& tag) {
    const TableDefinition* table = definitionOf(stem);
    return table &&
           std::ranges::any_of(table->tags, [&](const auto& each) { return upper(each.name) == tag; });
}

} // namespace

bool Mention::exists() const {
    const QString key = upper(name);
    switch (kind) {
    case Routine: return registry().hasRoutine(key);
    case Class: return registry().hasClass(key);
    case Table: return definitionOf(key);
    // "SKSTLO.KOD" is split at the dot into the table SKSTLO and its tag KOD.
    case Tag: return hasTag(key.section(u'.', 0, 0), key.section(u'.', 1));
    case View: return openTable(syfdef::table, "zobrazeni").seek(key);
    // A popup may stand in either of the two menu tables.
    case Popup:
        return openTable(sypopu::table, "popup").seek(key) || openTable(symenu::table, "popup").seek(key);
    case Message:
        return openTable(syerhl::table, "skcis").seek(key.section(u' ', 0, 0), key.section(u' ', 1).toInt());
    case Right:
        // Rights are compared by the first ten characters, so a longer name is found by its
        // beginning.
        return openTable(syprav::table).locate([&](const Record& row) {
            return row[syprav::pravo] == key.left(10);
        });
    }
    return false;
}

QString Mention::remedy() const {
    // Offered for routines, classes, tables, views and popups. Tags, messages and rights are only
    // to be added to the data.
    const QString orList = ", or add the name to docs/not-yet-built.txt";
    switch (kind) {
    case Routine: return "Register the routine or class " + name + " in a module.cpp" + orList;
    case Class: return "Register the class " + name + " in a module.cpp" + orList;
    case Table: return "Define the table " + name + " in data/tables/" + orList;
    case Tag: return "Add the tag " + name + " to its table in data/tables/";
    case View: return "Add the view " + name + " to data/main/syfdef/ and syfpol/" + orList;
    case Popup: return "Add rows of the type " + name + " to data/template/sypopu/" + orList;
    case Message: return "Add the message " + name + " to data/main/syerhl/";
    case Right: return "Add the right or setting " + name + " to data/template/syprav/";
    }
    return {};
}

std::vector<Passage> sourceFiles() {
    static const QRegularExpression comment(R"((^|(?<=[;,{] ))[ ]*//.*$)",
                                            QRegularExpression::MultilineOption);
    std::vector<Passage> files;
    for (QDirIterator file(sourceFolder() + "/src", {"*.cpp", "*.h"}, QDir::Files,
                           QDirIterator::Subdirectories);
         file.hasNext();) {
        const QString path = file.next();
        files.push_back(
            {Passage::Source, readText(path).remove(comment), path.mid(sourceFolder().size() + 1)});
    }
    return files;
}

std::vector<Passage> shippedFormulas() {
    std::vector<Passage> found;
    const Placeholders placeholders{.aliases = {"hlavni"}};
    for (const auto& [table, field, hasPlaceholders] : formulaFields) {
        for (const Record& row : openTable(table).all()) {
            const QString text = row.value(field).text().trimmed();
            found.push_back({Passage::Formula, hasPlaceholders ? placeholders.replacedIn(text) : text,
                             placeOf(table, row, field)});
        }
    }
    // Both tables are read through the fields of sypopu, so symenu must keep the same field names.
    for (const TableStem table : {sypopu::table, symenu::table}) {
        for (const Record& row : openTable(table).all()) {
            // The prompt counts as a formula only in rows whose poradi is 0.
            if (row[sypopu::poradi] == 0)
                found.push_back({Passage::Formula, row[sypopu::prtext], placeOf(table, row, "prtext")});
            // An entry that begins with # is not taken for a command.
            if (!row[sypopu::vykonej].startsWith(u'#'))
                found.push_back({Passage::Command, row[sypopu::vykonej], placeOf(table, row, "vykonej")});
        }
    }
    // Empty fields are common to all the loops above, so they are dropped once, here.
    std::erase_if(found, [](const Passage& passage) { return passage.text.isEmpty(); });
    return found;
}

std::vector<Mention> allMentions() {
    std::vector<Mention> found;
    for (const Passage& file : sourceFiles())
        addPhrases(found, file);
    for (const Passage& formula : shippedFormulas()) {
        addPhrases(found, formula);
        addCalls(found, formula);
    }
    for (const auto& [table, field, kind, suffix] : nameFields) {
        for (const Record& row : openTable(table).all()) {
            // Only what stands before a parenthesis is the name: "ABC(1)" gives "ABC". Emptiness
            // is tested before the suffix is added, else an empty field would be reported as "01".
            if (const QString name = row.value(field).text().section(u'(', 0, 0).trimmed(); !name.isEmpty())
                found.push_back({kind, name + suffix, placeOf(table, row, field)});
        }
    }
    for (const Record& module : openTable(symods::table).all()) {
        // primin names a tag of the table in soubor; joined by a dot they have the form that
        // exists splits again.
        if (!module[symods::primin].isEmpty())
            found.push_back({Mention::Tag, module[symods::soubor] + u'.' + module[symods::primin],
                             placeOf(symods::table, module, "primin")});
    }
    return found;
}

QStringList notYetBuilt() {
    QStringList names = readText(sourceFolder() + "/docs/not-yet-built.txt").split(u'\n', Qt::SkipEmptyParts);
    // Lines that begin with # are remarks. The others are kept exactly as written, so a name must
    // stand there without blanks around it.
    names.removeIf([](const QString& line) { return line.startsWith(u'#'); });
    return names;
}

} // namespace tavelorn
