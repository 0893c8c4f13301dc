/*
 * Brings tables to the structure of a model and logs each step. aktdb() does so for a whole
 * database by a template: it makes the target if need be, locks it and runs upgradeTables() in one
 * transaction. upgradeEverySet() does it for one shipped table and opens no transaction itself.
 * Both end in alterTable() and createTable(), and both first pass the model through
 * withCodeWidth(), so the target's stock code width has to be known before a table is touched.
 */
#include "maintenance/structure/upgrade.h"

#include "core/context/stock_code_width.h"
#include "maintenance/structure/whole_tables.h"
#include "platform/forms/prompter.h"
#include "platform/tables/transaction.h"
#include "ui/windows/progress.h"

namespace tavelorn {
namespace {

bool hasPrimaryKey(const TableDefinition& table) {
    return std::ranges::count(table.tags, TagKind::Primary, &TagDefinition::kind) > 0;
}

/// The model's tags take the place of those with their names, and its primary key that of any other.
bool isReplaced(const TagDefinition& tag, const TableDefinition& model) {
    return std::ranges::count(model.tags, tag.name, &TagDefinition::name) > 0 ||
           (tag.kind == TagKind::Primary && hasPrimaryKey(model));
}

// Definitions are compared whole: a field of width 10 where the model has 12 counts as lacking.
// Fields and tags that only the table has make no difference.
bool hasAllOf(const TableDefinition& table, const TableDefinition& model) {
    const auto includes = [](const auto& all, const auto& wanted) {
        return std::ranges::all_of(wanted, [&](const auto& one) { return std::ranges::count(all, one) > 0; });
    };
    return includes(table.fields, model.fields) && includes(table.tags, model.tags);
}

// Altered fields keep their place and new ones go to the end. A table with A and B and a model
// with a wider B and C give A, the wider B, C. The change is logged before the old definition is
// overwritten.
void mergeFields(TableDefinition& table, const TableDefinition& model, UpgradeLog& log) {
    for (const FieldDefinition& field : model.fields) {
        const auto present = std::ranges::find(table.fields, field.name, &FieldDefinition::name);
        if (present == table.fields.end()) {
            log.fieldAdded(field, table.name);
            table.fields.push_back(field);
        } else if (*present != field) {
            log.fieldAltered(*present, field, table.name);
            *present = field;
        }
    }
}

void alterTable(Database& target, const QString& name, const TableDefinition& model, UpgradeLog& log) {
    log.write(UpgradeLog::OfTable, "Kontrola souboru " + name);
    // A copy is edited, and the database changes only at alter(), which gets fields and tags
    // together.
    TableDefinition table = target.definition(name);

    // The model's tags come first, followed by those of the table's own that none of them
    // replaces.
    std::vector<TagDefinition> tags = model.tags;
    for (const TagDefinition& tag : table.tags) {
        if (isReplaced(tag, model))
            log.tagDropped(tag, name);
        else
            tags.push_back(tag);
    }
    mergeFields(table, model, log);
    // Each tag of the model is logged as created, even one that the table had in the same form,
    // since that one was logged as dropped above.
    for (const TagDefinition& tag : model.tags)
        log.tagCreated(tag, name);

    table.tags = tags;
    target.alter(table);
}

void createTable(Database& target, const TableDefinition& table, UpgradeLog& log) {
    const QString path = target.folder() + table.name;
    // The table is dropped with its rows. upgradeTables() comes here only for names that were not
    // among the target's own tables when it started, so what is dropped is a free table or one
    // created earlier in the same run. upgradeEverySet() comes only when there is no such table.
    if (target.has(table.name)) {
        log.write(UpgradeLog::OfTable, "Odstraněna volná tabulka " + path + ".DBF");
        // The definition has to be asked for before the drop, while there is still one.
        if (!target.definition(table.name).tags.empty())
            log.write(UpgradeLog::OfTable, "Odstraněny indexy " + path + ".CDX");
        target.drop(table.name);
    }
    log.write(UpgradeLog::OfTable, "Vytvořena nová tabulka " + path);
    target.create(table);
}

/// All but the free ones.
QStringList tablesOfDatabase(Database& database) {
    QStringList names = database.tables();
    names.removeIf([&](const QString& name) { return database.definition(name).free; });
    return names;
}

QStringList sameStem(QStringList names, const QString& table) {
    const QString mask = table.left(table.size() - 2) + "??";
    names.removeIf([&](const QString& name) { return name.size() != mask.size() || !oversoub(mask, name); });
    return names;
}

void upgradeTables(Database& model, Database& target, const Upgrade& upgrade, UpgradeLog& log) {
    const QStringList wanted = tablesOfDatabase(model), present = tablesOfDatabase(target);
    // Read once before the first change, so that all tables of the run get the same width.
    const int codeWidth = codeWidthOf(target);
    sybott progress("Inicializace nastavení", wanted.size());
    for (const QString& table : wanted) {
        progress.advance();
        if (!oversoub(upgrade.mask, table))
            continue;
        // The suffix replaces as many characters at the end: "SKCISL01" with "05" becomes
        // "SKCISL05".
        const QString name = table.left(table.size() - upgrade.suffix.size()) + upgrade.suffix;
        if (!upgrade.suffix.isEmpty() && !present.contains(name)) {
            progress.setText("Vytvářím soubor " + target.folder() + name + ".DBF");
            createTable(target, withCodeWidth(model.definition(table).named(name), codeWidth), log);
            continue;
        }
        // Every set that the target had at the start is altered, not only the one of the suffix.
        // For "SKCISL01" these may be "SKCISL01" and "SKCISL05", both brought to the same
        // definition.
        for (const QString& set : sameStem(present, table)) {
            progress.setText("Kontroluji soubor " + target.folder() + set + ".DBF");
            alterTable(target, set, withCodeWidth(model.definition(table), codeWidth), log);
        }
    }
}

bool createTarget(const Upgrade& upgrade, UpgradeLog& log) {
    const QString path = upgrade.targetFolder + upgrade.targetName;
    const QString missing = "Cílová databáze " + path + ".DBC nebyla nalezena.";
    const Message question{.text = missing + "\nChcete ji vytvořit ?",
                           .icon = MessageIcon::Question,
                           .buttons = {Answer::Ok, Answer::Cancel},
                           .defaultButton = Answer::Cancel};
    // With `withoutQuestions` the user is not asked at all. Any answer but Ok leaves the disk as
    // it is, and aktdb() then ends with NoTarget.
    if (!upgrade.withoutQuestions && prompter().ask(question) != Answer::Ok) {
        prompter().ask({.text = missing + "\nAktualizace je přerušena.", .icon = MessageIcon::Warning});
        log.write(UpgradeLog::OfDatabase, missing + " Aktualizace je přerušena.");
        return false;
    }
    createFirmDatabase(upgrade.targetFolder, upgrade.targetName, log);
    return true;
}

} // namespace

bool oversoub(const QString& mask, const QString& name) {
    for (qsizetype at = 0; at < mask.size(); ++at) {
        if (mask[at] != u'?' && (at >= name.size() || name[at] != mask[at]))
            return false;
    }
    return true;
}

QStringList setsOf(Database& database, const QString& table) {
    // Eight characters with a digit at the end make a numbered table: "SKCISL01" answers all sets
    // of its stem, while "TRIDY" answers itself or nothing. Free tables are included, unlike in
    // upgradeTables().
    const bool isNumbered = table.size() == 8 && table.back().isDigit();
    if (isNumbered)
        return sameStem(database.tables(), table);
    return database.has(table) ? QStringList{table} : QStringList();
}

void upgradeEverySet(Database& target, const TableDefinition& shipped, UpgradeLog& log) {
    // A firm whose stock codes are wider than shipped keeps them so: narrowing them would cut its codes.
    const TableDefinition model = withCodeWidth(shipped, codeWidthOf(target));
    for (const QString& set : setsOf(target, model.name)) {
        // A set that already has everything is left alone, so a repeated call does not rebuild it.
        if (!hasAllOf(target.definition(set), model))
            alterTable(target, set, model, log);
    }
    // Other sets of the stem do not stand in for the model's own table, which is created even when
    // they exist.
    if (!target.has(model.name))
        createTable(target, model, log);
}

Database& createFirmDatabase(const QString& folder, const QString& name, UpgradeLog& log,
                             const QString& model) {
    // An existing database is used as it is, and `model` then has no effect.
    Database& database = Database::existsAt(folder) ? Database::at(folder)
                         : model.isEmpty()          ? Database::createAt(folder, name)
                                                    : Database::createLike(folder, model, name);
    database.setComment("SCROHB"); // serial numbers are kept in the FIFO layers
    log.write(UpgradeLog::OfDatabase, "Vytvoření cílové databáze " + folder + name);
    return database;
}

UpgradeResult aktdb(const Upgrade& upgrade, UpgradeLog& log) {
    const QString templatePath = upgrade.templateFolder + upgrade.templateName;
    log.write(UpgradeLog::OfDatabase, "Aktualizace databáze " + upgrade.targetFolder + upgrade.targetName +
                                          " podle vzoru " + templatePath);
    // Checked before the target is created, so that a wrong template leaves no new database
    // behind.
    if (storeNameIn(upgrade.templateFolder) != upper(upgrade.templateName)) {
        log.write(UpgradeLog::OfDatabase, "Zdrojová databáze " + templatePath + ".DBC nebyla nalezena.");
        return UpgradeResult::NoTemplate;
    }
    // This happens ahead of the transaction: if the upgrade then fails, the new database remains,
    // and the next attempt finds it.
    if (!Database::existsAt(upgrade.targetFolder) && !createTarget(upgrade, log))
        return UpgradeResult::NoTarget;

    Database& model = Database::at(upgrade.templateFolder);
    Database& target = Database::at(upgrade.targetFolder);
    // Taken outside the try block, so a database in use throws without the line about an
    // interrupted upgrade. Being declared before the transaction, the lock is also released after
    // it.
    const Lock alone = useExclusively(target);
    Transaction transaction(target);
    try {
        upgradeTables(model, target, upgrade, log);
        // Runs after the upgrade, so a table just created from the template is no longer lacking
        // and stays without the template's rows. The mask is not consulted here.
        for (const QString& table : upgrade.copyRemaining ? model.tables("*.DBF") : QStringList()) {
            if (!target.has(table))
                model.copyTable(table, target, table);
        }
        transaction.commit();
    } catch (const Error& failure) {
        // The lines above tell what was to be done; none of it was.
        log.write(UpgradeLog::OfDatabase,
                  failure.message() + " Aktualizace je přerušena, databáze zůstává beze změny.");
        throw;
    }
    return UpgradeResult::Done;
}

} // namespace tavelorn
