/*
 * Imports the rows of an exchange file into a code list, pairing them with stored rows by a
 * textual key. over() works out the key fields and the fields that may be filled, open() reads the
 * file and assigns fields of the same name, and addFormula(), assign() and unassign() adjust that
 * mapping. run() then indexes both sides by keyForm() and adds or updates row by row, collecting
 * refusals in a report. The caller must set sourceKey between open() and run(), since open()
 * clears it. Targets refer to sources by index, so the order of sources_ must not change while
 * they are assigned.
 */
#include "codelists/transfer/codelist_import.h"

#include "codelists/lists/code_table.h"
#include "codelists/transfer/list_window.h"
#include "codelists/transfer/quoted_lines.h"
#include "codelists/transfer/text_import.h"
#include "core/access/typed_formulas.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "handles/secret_fields.h"
#include "platform/files/files.h"
#include "platform/formula/formula.h"
#include "platform/tables/database.h"
#include "platform/values/czech.h"
#include "platform/values/text.h"
#include "ui/windows/progress.h"

#include <map>

namespace tavelorn {
namespace {

// over() leaves these out of the targets, so a file cannot supply them; run() itself sets DATOPRA
// on an updated row.
const QStringList neverTargets{"ZADAVAL", "DATZADA", "OPRAVIL", "DATOPRA", "AJMENO", "NRREC"};

QString keyOfTable(const Cursor& table) {
    // The active order decides; without one the first index tag of the table's definition serves.
    // An empty result makes over() refuse the table.
    if (const KeyFormula* key = table.key())
        return key->formula().text();
    const std::vector<TagDefinition> tags = table.database().definition(table.tableName()).tags;
    return tags.empty() ? QString() : tags.front().key;
}

/// A value of the source brought to the type of the field, as far as it goes.
Value converted(const FieldDefinition& field, const Value& value) {
    if (field.accepts(value.type()))
        return field.fitted(value);
    const QString text = value.is(ValueType::Text) ? value.text().trimmed() : value.as<QString>();
    switch (field.valueType()) {
    case ValueType::Number:
        // Text that does not parse leaves the switch and reaches the throw at the end, which run()
        // turns into a report line for that row.
        if (const std::optional<Decimal> number = czech::parseNumber(text))
            return field.fitted(*number);
        break;
    case ValueType::Date:
        if (const std::optional<Date> day = czech::parseDate(text))
            return field.fitted(*day);
        break;
    case ValueType::Logical:
        // The first character decides: "ano" gives true, "ne" false. The emptiness test is needed
        // because a string contains the empty string, so a blank value would otherwise count as
        // true.
        return field.fitted(QString("TtYyAa1").contains(text.left(1)) && !text.isEmpty());
    case ValueType::Text:
        return field.fitted(value.type() == ValueType::Number ? value.number().toString() : text);
    default: break;
    }
    throw Error(QString("Pole %1 nepřijme hodnotu „%2“.").arg(field.name, text));
}

/// Why the user may not write a row, as the list's buttons would not let them; empty when they may.
QString refusalOf(const Cursor& rows, bool exists) {
    if (!mayStoreListRow(rows, exists))
        return exists ? "Větu číselníku nemáte právo opravit." : "Větu do číselníku nemáte právo přidat.";
    return {};
}

/// Why the row, as filled and as stored where the cursor stands, is not the user's firm's to write.
QString otherFirmOf(const Cursor& rows, const Record& row, bool exists) {
    // Both versions are checked, so an update can neither take over another firm's row nor hand
    // one to it. For a new row the cursor stands on no counterpart, hence the test of exists
    // before its record is read.
    if (isOfOtherFirm(rows, row) || (exists && isOfOtherFirm(rows, rows.record())))
        return "Věta patří jiné firmě, než ve které pracujete.";
    return {};
}

} // namespace

QStringList keyFields(const QString& key) {
    QStringList fields;
    QString word;
    QChar before = u'+'; // what stood before the word
    const auto endWord = [&](QChar end) {
        // A word followed by an opening bracket is a function name, and one that follows neither a
        // plus nor an opening bracket is an argument such as a width.
        const bool isField = (before == u'+' || before == u'(') && end != u'(';
        if (isField && !word.trimmed().isEmpty())
            fields << word.trimmed().toUpper();
        word.clear();
    };
    bool literal = false;
    // In "ZOBRAZENI+STR(PORADI,3)" the plus ends ZOBRAZENI, a field; the bracket drops STR; the
    // comma ends PORADI, a field, and sets literal, so the 3 is discarded at the closing bracket.
    // A plus or an opening bracket clears literal again. In "A=B" only A is kept.
    for (const QChar c : key) {
        if (QStringView(u"+,)=(").contains(c)) {
            if (!literal)
                endWord(c);
            word.clear();
            literal = c == u',' || c == u')' || c == u'=';
            if (c == u'+' || c == u'(')
                literal = false;
            before = c;
        } else {
            word += c;
        }
    }
    if (!literal)
        endWord(u'+');
    return fields;
}

// Padding keeps the parts of a joined key in fixed positions: "AB" in a field of width 5 takes
// five characters, and an empty date takes eight blanks. Widths come from the row's own structure,
// so source and target may pad differently. A name the row lacks adds nothing.
QString keyForm(const Record& row, const QStringList& fields) {
    QString key;
    for (const QString& name : fields) {
        const FieldDefinition* field = row.find(name);
        if (!field)
            continue;
        const Value& value = row.value(name);
        switch (field->valueType()) {
        case ValueType::Text: key += padded(value.text(), field->width); break;
        case ValueType::Number:
            key += paddedLeft(value.number().toString(field->decimals), field->width);
            break;
        case ValueType::Date: key += value.date().isEmpty() ? QString(8, u' ') : value.date().toKey(); break;
        default: key += value.as<bool>() ? "T" : "F";
        }
    }
    return key;
}

CodeListImport::CodeListImport(Cursor target, std::vector<Target> targets, QStringList keyFields)
    : table_(std::move(target)), targets_(std::move(targets)), tableKey_(std::move(keyFields)) {
    // The index key is proposed as the target key, but in the order of the table's fields, which
    // may differ from that of the index. sourceKey has to list its counterparts in the same order.
    for (const Target& target : targets_) {
        if (tableKey_.contains(target.field.name))
            targetKey << target.field.name;
    }
}

std::optional<CodeListImport> CodeListImport::over(Cursor target, const QString& viewCode) {
    const QStringList key = keyFields(keyOfTable(target));
    if (key.isEmpty()) {
        Chyba("IMPORT", 24);
        return std::nullopt;
    }
    std::vector<Target> targets;
    for (const FieldDefinition& field : target.newRecord().structure().fields()) {
        // A secret is stored only as its own editor seals or hashes it, never as a file gives it.
        if (!neverTargets.contains(field.name) && !isSecretField(target.tableName(), field.name))
            targets.push_back({field, columnCaption(viewCode, field.name).left(50), std::nullopt});
    }
    return CodeListImport(std::move(target), std::move(targets), key);
}

QStringList CodeListImport::sourceFields() const {
    QStringList names;
    if (source_) {
        for (const FieldDefinition& field : source_->structure->fields())
            names << field.name;
    }
    return names;
}

bool CodeListImport::open(const QString& path) {
    // The old state goes first, so after a failed open there is no source and run() refuses to
    // start.
    source_.reset();
    sources_.clear();
    sourceKey.clear();
    for (Target& target : targets_)
        target.source.reset();
    if (path.trimmed().isEmpty())
        return false;
    try {
        source_ = readExchangeFile(path);
    } catch (const Error& fault) {
        tellUnopened(path, fault);
        return false;
    }
    // File fields take the first indexes and formulas are appended behind them, so adding a
    // formula does not shift an index a target already holds.
    for (const QString& name : sourceFields())
        sources_.push_back({name, false});
    for (Target& target : targets_) {
        const auto same = std::ranges::find(sources_, target.field.name, &ImportSource::text);
        if (same != sources_.end())
            target.source = int(same - sources_.begin());
    }
    return true;
}

bool CodeListImport::addFormula(const QString& text) {
    if (text.trimmed().isEmpty() || !acceptsTypedFormula(text.trimmed()))
        return false;
    sources_.push_back({text.trimmed(), true});
    return true;
}

bool CodeListImport::assign(std::optional<int> source, std::optional<int> target) {
    if (!source || *source < 0 || *source >= int(sources_.size()))
        return Chyba("IMPORT", 27), false;
    if (!target || *target < 0 || *target >= int(targets_.size()))
        return Chyba("IMPORT", 28), false;
    // A filled target must be released by unassign() first, while one source may fill several
    // targets.
    if (targets_[*target].source)
        return Chyba("IMPORT", 29), false;
    targets_[*target].source = *source;
    return true;
}

void CodeListImport::unassign(int target) {
    targets_.at(target).source.reset();
}

Value CodeListImport::valueFor(const ImportSource& source, const Record& row) const {
    return source.isFormula ? Formula::typed(source.text).evaluate(row) : row.value(source.text);
}

bool CodeListImport::run(ImportMode mode) {
    if (!source_)
        return Chyba("IMPORT", 6), false;
    if (std::ranges::none_of(targets_, [](const Target& target) { return target.source.has_value(); }))
        return Chyba("IMPORT", 26), false;
    if (sourceKey.isEmpty() || targetKey.isEmpty())
        return Chyba("IMPORT", 24), false;

    // The keys of both sides, in their order: one pass over the source, one search in the target a row.
    std::map<QString, RecordNumber> present;
    Cursor rows = table_.openAgain();
    // When stored rows share a key, emplace keeps the first one read, and that is the row an
    // update reaches.
    for (const Record& row : rows.all())
        present.emplace(keyForm(row, targetKey), rows.recordNumber());
    // File rows with equal keys are all kept, in file order. Once the first has been added, the
    // next finds it present: AddOnly skips it, Update writes over it.
    std::multimap<QString, int> incoming;
    for (int at = 0; at < int(source_->rows.size()); ++at) {
        if (!source_->deleted[at])
            incoming.emplace(keyForm(source_->rows[at], sourceKey), at);
    }

    ImportReport report;
    sybott progress("Probíhá import dat do číselníku", Decimal(int(source_->rows.size())));
    for (const auto& [key, at] : incoming) {
        const Record& source = source_->rows[at];
        // Keys that begin with the source key sort directly from its lower bound, so one look is
        // enough. A source key "AB" matches a stored "AB   " or "AB001", and the first of them is
        // taken.
        const auto found = present.lower_bound(key);
        const bool exists = found != present.end() && found->first.startsWith(key);
        progress.advance();
        if (exists && mode == ImportMode::AddOnly)
            continue;
        // Asked before the row's values are computed, so that nothing of a row that is not written runs.
        if (const QString refusal = refusalOf(rows, exists); !refusal.isEmpty()) {
            report.note(at + 1, refusal);
            continue;
        }
        try {
            // The cursor must stand on the stored row before its record is read and MainEdit runs.
            // Starting from that record leaves unassigned fields as they were.
            if (exists)
                rows.goTo(found->second);
            Record row = exists ? rows.record() : rows.newRecord();
            for (const Target& target : targets_) {
                if (target.source)
                    row.setValue(target.field.name,
                                 converted(target.field, valueFor(sources_[*target.source], source)));
            }
            if (exists && row.has("DATOPRA") && row.find("DATOPRA")->type == FieldType::Date)
                row.setValue("DATOPRA", session().gdatum);
            if (const QString refusal = otherFirmOf(rows, row, exists); !refusal.isEmpty()) {
                report.note(at + 1, refusal);
                continue;
            }
            // One transaction a row means that a row which fails leaves those already written in
            // place, and the loop goes on.
            inTransaction([&] { exists ? MainEdit(rows, row) : MainIns(rows, row); });
            // The key is taken from the row as stored, after fitting, so that later file rows with
            // this key find it.
            if (!exists)
                present.emplace(keyForm(rows.record(), targetKey), rows.recordNumber());
        } catch (const Error& refusal) {
            report.note(at + 1, refusal.message());
        }
    }
    waitForDisk(table_.database());
    report.show();
    return true;
}

} // namespace tavelorn
