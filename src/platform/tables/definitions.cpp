/*
 * Reads table templates from TOML files, one table to a file, with the field groups they share in
 * the subfolder "groups". DefinitionFile parses one file and hands out its parts, throwing an
 * Error with path and line for what is not as expected. TemplateReader goes through the fields,
 * tags and included groups and gathers them into one TableTemplate. The file's own fields come
 * first, then those of its groups in the order of the include list, each followed by the groups
 * that it includes itself. A reader serves for one template, since the result is moved out at the
 * end.
 */
#include "platform/tables/definitions.h"

#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/values/document_number.h"

#include <QRegularExpression>

#include <toml++/toml.h>

#include <map>

namespace tavelorn {
namespace {

// "none" and "shared" give the same home; readTable() tells them apart by the text.
const std::map<QString, TableHome> homes{
    {"main", TableHome::Main},           {"start", TableHome::Start},           {"firm", TableHome::Firm},
    {"documents", TableHome::Documents}, {"partners", TableHome::Partners},     {"stock", TableHome::Stock},
    {"items", TableHome::Items},         {"accounting", TableHome::Accounting}, {"unit", TableHome::Unit},
    {"none", TableHome::None},           {"shared", TableHome::None},
};

const std::map<QString, TagKind> tagKinds{
    {"primary", TagKind::Primary},
    {"candidate", TagKind::Candidate},
    {"regular", TagKind::Regular},
};

struct Entry {
    QString name;
    // Points into the parsed tree, so an entry must not outlive its DefinitionFile.
    const toml::node* node;
};

/// toml++ keeps keys sorted, but the order of fields and tags matters.
std::vector<Entry> inFileOrder(const toml::table& table) {
    std::vector<Entry> entries;
    for (const auto& [key, node] : table)
        entries.push_back({QString::fromUtf8(key.data(), static_cast<qsizetype>(key.length())), &node});
    std::ranges::sort(entries, [](const Entry& a, const Entry& b) {
        return a.node->source().begin < b.node->source().begin;
    });
    return entries;
}

/// A parsed file. Whatever is not as asked for throws Error with its place.
class DefinitionFile {
public:
    explicit DefinitionFile(const QString& path) : path_(resolvePath(path)) {
        const QByteArray content = readBytes(path_);
        // The parsed tree holds no comments, so the lines are kept for commentAfter().
        lines_ = QString::fromUtf8(content).split(u'\n');
        try {
            root_ = toml::parse(content.toStdString());
        } catch (const toml::parse_error& error) {
            fail(error.source(), QString::fromUtf8(error.what()));
        }
    }

    const toml::table& root() const { return root_; }

    [[noreturn]] void fail(const toml::source_region& place, const QString& fault) const {
        // The three texts go in with one call of arg(), so a "%1" inside the path or the fault is
        // not taken for a marker.
        throw Error(QString("%1:%2: %3").arg(path_, QString::number(place.begin.line), fault));
    }

    QString text(const toml::node& node) const {
        if (!node.is_string())
            fail(node.source(), "Zde má být text v uvozovkách.");
        return QString::fromStdString(node.as_string()->get());
    }

    /// `node` itself when it is not a table, which lets `"C 10"` stand for `{ type = "C 10" }`.
    const toml::node& required(const toml::node& node, const char* key) const {
        // In the short form the node is returned whatever the key, so a field gives its type and a
        // tag its key expression in the same way. Only a table can lack the key.
        const toml::node* found = node.is_table() ? node.as_table()->get(key) : &node;
        if (!found)
            fail(node.source(), QString("Chybí klíč „%1“.").arg(key));
        return *found;
    }

    // The text must match exactly: "main" is a home, "Main" is an unknown value.
    template <class T>
    T choice(const toml::node& node, const std::map<QString, T>& choices) const {
        const auto found = choices.find(text(node));
        if (found == choices.end())
            fail(node.source(), QString("Neznámá hodnota „%1“.").arg(text(node)));
        return found->second;
    }

    void allowKeys(const toml::node& node, const QStringList& keys) const {
        // The short form has no keys to check.
        if (!node.is_table())
            return;
        for (const Entry& entry : inFileOrder(*node.as_table())) {
            if (!keys.contains(entry.name))
                fail(entry.node->source(), QString("Neznámý klíč „%1“.").arg(entry.name));
        }
    }

    /// The entries of [fields] or [tags], their names in upper case.
    std::vector<Entry> section(const char* name) const {
        static const QRegularExpression soundName("^[A-Z][A-Z0-9_]*$");
        const toml::node* node = root_.get(name);
        // A missing section is no fault: a file may take its fields from groups, and need not have
        // tags.
        if (!node)
            return {};
        if (!node->is_table())
            fail(node->source(), QString("Zde má být oddíl [%1].").arg(name));

        std::vector<Entry> entries = inFileOrder(*node->as_table());
        for (Entry& entry : entries) {
            // Raised before the test, so "cena_1" passes as "CENA_1", while "1CENA" and "CENA-1"
            // are refused. TOML takes "cena" and "CENA" for two keys; here they become one name,
            // which addField() or addTag() then reports as given twice.
            entry.name = upper(entry.name);
            if (!soundName.match(entry.name).hasMatch())
                fail(entry.node->source(), QString("Neplatný název „%1“.").arg(entry.name));
        }
        return entries;
    }

    QString commentAfter(const toml::node& node) const {
        const toml::source_position end = node.source().end;
        // Lines and columns count from 1, and the end lies just past the value, so a "#" inside
        // the quotes is not met. After `CENA = "N 10 2" # price # net` the rest of the line gives
        // "price # net"; without a "#" the comment is empty.
        return lines_.value(end.line - 1).mid(end.column - 1).section(u'#', 1).trimmed();
    }

private:
    QString path_;
    QStringList lines_;
    toml::table root_;
};

/// Gathers one template from its own file and those of its groups.
class TemplateReader {
public:
    TemplateReader(const QString& groupsFolder, const QString& path)
        : groupsFolder_(groupsFolder), file_(path) {
        result_.stem = result_.definition.name = upper(baseNameOf(path));
    }

    TableTemplate readTable() {
        file_.allowKeys(file_.root(), {"about", "home", "include", "fields", "tags"});
        const auto& home = file_.required(file_.root(), "home");
        result_.home = file_.choice(home, homes);
        // choice() has already made sure that this is a text.
        result_.shared = home.value<std::string>() == "shared";
        addContent(file_);
        return finished();
    }

    TableTemplate readGroup() {
        // Entered under the name by which other groups include it, so that a circle leading back
        // to this group is noticed. If "price" includes "vat" and "vat" includes "price", the
        // second "price" is met while the first is still open.
        addGroup(file_, lower(result_.stem));
        return finished();
    }

private:
    TableTemplate finished() {
        // Checked only after the groups are in, so a file that has nothing but an include list is
        // accepted.
        if (result_.definition.fields.empty())
            file_.fail(file_.root().source(), "Definice nemá žádná pole.");
        // Taken from the template's own file; the "about" of an included group is not used.
        if (const toml::node* about = file_.root().get("about"))
            result_.about = file_.text(*about);
        return std::move(result_);
    }

    void addContent(const DefinitionFile& file) {
        // Own fields A and B with the include list [g1, g2] give A, B, the fields of g1 and of the
        // groups within it, then those of g2.
        for (const Entry& field : file.section("fields"))
            addField(file, field.name, *field.node);
        for (const Entry& tag : file.section("tags"))
            addTag(file, tag.name, *tag.node);

        const toml::node* groups = file.root().get("include");
        if (!groups)
            return;
        if (!groups->is_array())
            file.fail(groups->source(), "Zde má být seznam skupin v hranatých závorkách.");
        for (const toml::node& group : *groups->as_array())
            include(file, group);
    }

    void addField(const DefinitionFile& file, const QString& name, const toml::node& node) {
        // `notes` gets an entry with each field added, so it also tells which names are taken, by
        // this file or by a group read before.
        if (result_.notes.contains(name))
            file.fail(node.source(), QString("Pole %1 je v %2 uvedeno dvakrát.").arg(name, result_.stem));
        file.allowKeys(node, {"type", "default", "secret"});

        const QString type = file.text(file.required(node, "type"));
        const bool isDocumentNumber = type == "DOC";
        // What a "DOC" field becomes: a text as wide as a document number.
        // FieldDefinition::parse() is not asked about that type, and the note below records that
        // the field was one.
        FieldDefinition field{name, FieldType::Text, DocumentNumber::width};
        try {
            if (!isDocumentNumber)
                field = FieldDefinition::parse(name, type);
        } catch (const Error& error) {
            // Thrown again with the place in the file, which parse() is not given.
            file.fail(node.source(), error.message());
        }
        // A field in the short form has nothing at this path, so it gets no default and, below, is
        // not secret.
        if (const toml::node* formula = node.at_path("default").node())
            field.defaultFormula = file.text(*formula);

        bool secret = false;
        if (const toml::node* flag = node.at_path("secret").node()) {
            // A quoted "true" is a text and is refused, not read as a flag.
            if (!flag->is_boolean())
                file.fail(flag->source(), "Zde má být true nebo false.");
            secret = flag->as_boolean()->get();
        }

        result_.definition.fields.push_back(field);
        result_.notes.insert(name, {file.commentAfter(node), isDocumentNumber, secret});
    }

    void addTag(const DefinitionFile& file, const QString& name, const toml::node& node) {
        std::vector<TagDefinition>& tags = result_.definition.tags;
        if (std::ranges::find(tags, name, &TagDefinition::name) != tags.end())
            file.fail(node.source(), QString("Index %1 je v %2 uveden dvakrát.").arg(name, result_.stem));
        file.allowKeys(node, {"key", "kind"});

        const toml::node* kind = node.at_path("kind").node();
        tags.push_back({name, file.text(file.required(node, "key")),
                        kind ? file.choice(*kind, tagKinds) : TagKind::Regular});
    }

    void include(const DefinitionFile& file, const toml::node& node) {
        const QString group = file.text(node);
        const QString path = asFolder(groupsFolder_) + group + ".toml";
        // Checked here so that the error points at the line of the include, not at a file that
        // cannot be read.
        if (!fileExists(path))
            file.fail(node.source(), QString("Skupina „%1“ neexistuje.").arg(group));
        // Must come before the test of `added_`. A group that is open is in that list too, so in
        // the other order a circle would pass for a group already read.
        if (open_.contains(group))
            file.fail(node.source(), QString("Skupina „%1“ zahrnuje sama sebe.").arg(group));
        // Adding a group a second time would fail on its first field as given twice. The temporary
        // file lives until addGroup() returns, longer than the entries that point into it.
        if (!added_.contains(group)) // two groups may build on the same one
            addGroup(DefinitionFile(path), group);
    }

    void addGroup(const DefinitionFile& file, const QString& group) {
        // Unlike a table, a group may not name a home.
        file.allowKeys(file.root(), {"about", "include", "fields", "tags"});
        added_.append(group);
        open_.append(group);
        addContent(file);
        // Closed but still in `added_`: a later include of it is skipped, not taken for a circle.
        // While g1 reads its own group g3 the list is g1, g3; by the time g2 is read both are gone
        // from it.
        open_.removeLast();
    }

    QString groupsFolder_;
    DefinitionFile file_;
    QStringList added_;
    QStringList open_; // the groups being read, outermost first
    TableTemplate result_;
};

QString groupsFolderOf(const QString& folder) {
    return asFolder(folder) + "groups";
}

} // namespace

std::vector<TableTemplate> readTableTemplates(const QString& folder) {
    std::vector<TableTemplate> tables;
    for (const QString& name : listFiles(folder, "*.toml"))
        tables.push_back(TemplateReader(groupsFolderOf(folder), asFolder(folder) + name).readTable());
    return tables;
}

std::vector<TableTemplate> readFieldGroups(const QString& folder) {
    const QString groupsFolder = groupsFolderOf(folder);
    // A folder without groups is a valid one and gives an empty list.
    if (!folderExists(groupsFolder))
        return {};
    std::vector<TableTemplate> groups;
    for (const QString& name : listFiles(groupsFolder, "*.toml"))
        groups.push_back(TemplateReader(groupsFolder, asFolder(groupsFolder) + name).readGroup());
    return groups;
}

} // namespace tavelorn
