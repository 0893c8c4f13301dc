#include "exchange/transport/server_replies.h"

#include "codelists/editors/baseedit.h"
#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/writes/write_context.h"
#include "documents/framework/edited_document.h"
#include "exchange/transport/change_exports.h"
#include "exchange/transport/late_progress.h"
#include "exchange/transport/message_rows.h"
#include "exchange/transport/message_text.h"
#include "handles/skrohb.h"
#include "handles/syexci.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/files/files.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/storage/table_shape.h"
#include "platform/tables/transaction.h"
#include "platform/values/error.h"
#include "platform/values/name.h"

#include <QUuid>

#include <map>
#include <optional>

namespace tavelorn {
namespace {

constexpr int noticeEvery = 50;
/// An answer of at most so many characters, as that of a save, has the rows of each table looked for through
/// the tag of their key, up to so many rows of one table in a block; past them, reading the table once for a
/// map of its keys costs less than a search for each. A long answer, as that of a first login, maps at once:
/// its many rows were written slower into a table that had been searched through a tag.
constexpr qsizetype shortAnswer = 100'000;
constexpr int searchesBeforeMap = 200;
const QStringList cancelledKeys{"CISLOPZ", "CISLOUC", "CISLOZB"};

/// The first unit of module SK, whose FOB and BANAZEV keep the client's references for saves.
Cursor firstStockUnit() {
    Cursor units = openTable(syjedn::table, "jednno");
    units.seek(Prefix{"SK"});
    return units;
}

QString reference(Field<QString> field) {
    const Cursor units = firstStockUnit();
    return !units.atEnd() && units[syjedn::modul] == "SK" ? units[field].trimmed() : QString();
}

// Rows without their key

/// A key that begins with nine blanks was never given, as when a write was cut short or an answer brought a
/// row without it; such a row would be taken for whichever row is looked for by an empty key. It is marked
/// deleted and renamed, deleted rows of that key with it, so that no row keeps an empty key. Other deleted
/// rows keep theirs: a key binds live rows alone here, and the change journal finds a deleted row by its key.
void clearRowsWithoutKey(Database& firm, const QString& table, Field<QString> key) {
    if (!firm.has(table))
        return;
    Cursor rows = firm.open(table, key.name());
    rows.showDeleted();
    std::vector<RecordNumber> keyless;
    for ([[maybe_unused]] const Record& row : rows.startingWith(Prefix{QString(9, u' ')}))
        keyless.push_back(rows.recordNumber());
    if (keyless.empty())
        return;
    Transaction together(firm, {.durable = false});
    for (const RecordNumber number : keyless) {
        rows.goTo(number);
        rows.update({{key, uniqueName(10)}}, asSupplied());
        if (!rows.isDeleted())
            rows.remove(asSupplied());
    }
    together.commit();
}

/// The stock layers and the posting lines of the current stock set.
void clearRowsWithoutKeys() {
    Database& firm = session().firm();
    clearRowsWithoutKey(firm, skrohb::table.inSet(session().gskakt), skrohb::cisloro);
    clearRowsWithoutKey(firm, uckohb::table.inSet(session().gskakt), uckohb::ident);
}

// Requests

/// Read back at once by the send, and of no use after a crash: it need not wait for the disk.
void writeRequest(const QString& file, const QString& body) {
    writeScratchText(file, messageDeclaration + "\r\n" + body);
}

QString cislakt() {
    QString body;
    for (const Record& row : openTable(syexci::table, "soubor").all())
        if (!row[syexci::exportovat].trimmed().isEmpty())
            body += "<CISL1AKT=\"" + row[syexci::impref].trimmed() + "\" SOUBOR=\"" +
                    row[syexci::soubor].left(6).trimmed() + "\"/>\r\n";
    return body;
}

/// Every row of a working copy that is not deleted, whatever its filter hides.
QString rowsOf(const QString& name, const Cursor* copy) {
    QString rows;
    if (!copy)
        return rows;
    Cursor all = copy->twin();
    all.setFilter(Formula());
    for (const Record& row : all.all())
        rows += rowElement(name, row) + "\r\n";
    return rows;
}

QString doklsave(const QString& window) {
    EditedDocument* doc = documentOf(window);
    if (!doc)
        return {};
    const DocumentNumber number = doc->header()[sypohb::doklad];
    const bool known = !number.isEmpty() && openHeaders(doc->unit()).seek(number);
    const QString head = known ? "DOKLAD" : "NOVYDOKLAD";
    const QString key = known ? number.text() : doc->unit().module() + doc->unit().number();
    QString body = "<" + head + "=\"" + key + "\" " + reference(syjedn::banazev) + ">\r\n" +
                   rowElement("DOKLDATA", doc->header()) + "\r\n<DESC ";
    for (int slot = 0; slot < doc->desc.size(); ++slot)
        if (!doc->desc[slot].isEmpty())
            body += "DESC" + QString::number(slot + 1) + "=\"" + messageText(doc->desc[slot]) + "\" ";
    body += "/>\r\n";
    if (!known) {
        if (doc->exchangeSave.isEmpty())
            doc->exchangeSave = QUuid::createUuid().toString(QUuid::WithoutBraces);
        body += "<IDULOZ=\"" + doc->exchangeSave + "\"/>\r\n";
    }
    if (doc->hasCopies()) {
        body += rowsOf("XALI", &doc->items());
        body += rowsOf("XSC", doc->serialNumbers());
        body += rowsOf("XKOMP", doc->components());
    }
    return body + "</" + head + ">";
}

QString cislsave(const QString& window) {
    const std::shared_ptr<baseedit> editor = Window::named<baseedit>(window);
    if (!editor)
        return {};
    const QString stem = editor->aktdoali().tableName().section('\\', -1).left(6).toUpper();
    return "<CISLSAVE=\"" + stem + "\" " + reference(syjedn::fob) + ">\r\n" +
           rowElement("DOKLDATA", editor->record()) + "\r\n</CISLSAVE>";
}

// Replies

/// The tag of the table whose key is the formula, written alike but for blanks and case, when that key is a
/// text, which the rows are looked for by; empty when there is none.
QString tagKeyedBy(const Cursor& table, const QString& key) {
    const auto bare = [](QString text) { return text.remove(u' ').toUpper(); };
    const SharedShape shape = table.shape();
    const std::vector<TagDefinition>& tags = shape->definition().tags;
    for (int tag = 0; tag < int(tags.size()); ++tag)
        if (bare(tags[tag].key) == bare(key) && shape->key(tag).type() == ValueType::Text)
            return tags[tag].name;
    return {};
}

/// What is evaluated for each received row before it is stored, compiled once for the block.
Formula conditionOf(const Record& setting) {
    const QString text = setting[syexci::imppodm].trimmed();
    return text.isEmpty() ? Formula() : Formula(text);
}

/// A local table that the rows of one server table are applied to, found by its key: through the tag of that
/// key when the table has one and the rows are few, so that applying them reads no more than those, and
/// otherwise in a map of the keys of the whole table.
class AppliedTable {
public:
    AppliedTable(Cursor table, const Record& setting, bool fewRows)
        : table_(std::move(table)), keyText_(setting[syexci::impexpr].trimmed().toUpper()), key_(keyText_),
          condition_(conditionOf(setting)), cancelled_(table_.shape()->structure()->indexOf(u"ZRUSENO")),
          numbered_(table_.shape()->structure()->indexOf(u"NRREC")) {
        if (const QString tag = fewRows ? tagKeyedBy(table_, keyText_) : QString(); !tag.isEmpty())
            byTag_.emplace(table_.openAgain(tag));
    }

    void apply(QStringView element) {
        Record record = table_.newRecord();
        const Record blank = record;
        NACTI_XML_POLE(element, record);
        if (!condition_.isEmpty())
            condition_.evaluate(record);
        const QString received = key_.evaluate(record).text();
        const bool cancels = cancelled_ >= 0 && record.at(cancelled_).is(ValueType::Logical) &&
                             record.at(cancelled_).logical();
        if (!cancels)
            return writeOver(find(received), record, blank);
        // The server's cancellation of a row that is still active here: its key is in lower case there.
        if (const std::optional<RecordNumber> active = find(received.toUpper())) {
            if (cancelledKeys.contains(keyText_) && find(received)) {
                const QString key = record.value(keyText_).text();
                record.setValue(keyText_, key.left(12) + uniqueName(10).right(8));
            }
            return writeOver(active, record, blank);
        }
        writeOver(find(received), record, blank);
    }

private:
    /// The first row in stored order, rows marked deleted passed over, whose key is the value.
    std::optional<RecordNumber> find(const QString& value) {
        if (byTag_ && !byKey_ && searches_++ < searchesBeforeMap)
            return findByTag(value);
        if (!byKey_) {
            byTag_.reset(); // a cursor that stays open is one more for every write to keep in step
            byKey_.emplace();
            for (const Record& row : table_.all())
                byKey_->try_emplace(key_.evaluate(row).text(), table_.recordNumber());
        }
        const auto found = byKey_->find(value);
        return found == byKey_->end() ? std::nullopt : std::optional(found->second);
    }

    /// The rows of one key stand together in the tag's order, among those that begin as it does.
    std::optional<RecordNumber> findByTag(const QString& value) {
        QStringView start(value);
        while (start.endsWith(u' '))
            start.chop(1);
        std::optional<RecordNumber> first;
        for (bool on = byTag_->seekValue(value); on && !byTag_->atEnd(); on = byTag_->next()) {
            const QString key = key_.evaluate(byTag_->record()).text();
            if (!key.startsWith(start) || (first && key != value))
                break;
            if (key == value)
                first = std::min(first.value_or(byTag_->recordNumber()), byTag_->recordNumber());
        }
        return first;
    }

    /// `blank` is the record as it was before the row was read into it.
    void writeOver(std::optional<RecordNumber> row, Record& record, const Record& blank) {
        if (row) {
            table_.goTo(*row);
            if (numbered_ >= 0)
                record.setAt(numbered_, table_.record().at(numbered_));
            // An answer brings again the rows changed in the second of its reference, which are most often
            // here already as they came: only a row that differs is written.
            if (record != table_.record())
                table_.update(record, asSupplied());
        } else {
            if (record == blank)
                return;
            if (numbered_ >= 0)
                record.setAt(numbered_, blank.at(numbered_));
            table_.insert(record, asSupplied());
        }
        if (byKey_)
            byKey_->try_emplace(key_.evaluate(table_.record()).text(), table_.recordNumber());
    }

    Cursor table_;
    QString keyText_;
    Formula key_;
    Formula condition_;
    int cancelled_; ///< the field that marks a cancelled row, or -1
    int numbered_;  ///< the row's own number, or -1
    std::optional<Cursor> byTag_;
    int searches_ = 0;
    std::optional<std::map<QString, RecordNumber>> byKey_;
};

/// The local table of an exchange-list row: its stem in the current stock set for the headers and their
/// texts, in the user's current unit of the table's module otherwise.
std::optional<Cursor> localTable(const Record& setting) {
    const QString stem = setting[syexci::soubor].trimmed().left(6).toUpper();
    const QString set =
        stem == u"SYPOHB" || stem == u"SYDESC" ? session().gskakt : session().currentUnit(stem.left(2));
    Database& firm = session().firm();
    for (const QString& name : {stem + set, setting[syexci::soubor].trimmed().toUpper()})
        if (firm.has(name))
            return firm.open(name);
    return std::nullopt;
}

class ReplyBlock {
public:
    ReplyBlock(const QString& name, QString time, bool fewRows)
        : name_(name), time_(std::move(time)), fewRows_(fewRows) {
        for (const Record& row : openTable(syexci::table, "soubor").all())
            settings_.push_back(row);
    }

    /// Applies the rows up to the closing element; gives where the text after it begins. The block is one
    /// write of the firm's store: either all of it is applied and its time kept as the reference for the
    /// next request, or none of it. The commit does not wait for the disk: the rows are the server's, and a
    /// block that a power cut takes away takes its time with it, so the next request brings its rows again.
    qsizetype apply(QStringView reply, qsizetype at, LateProgress& progress) {
        Transaction together(session().firm(), {.durable = false});
        int count = 0;
        bool closed = false;
        while (const std::optional<Element> element = nextElement(reply, at)) {
            at = element->end;
            if (element->text.startsWith(u"</")) {
                if ((closed = element->text.sliced(2).startsWith(name_)))
                    break;
                continue;
            }
            if (++count % noticeEvery == 0)
                progress.setText(
                    "Zbývá zpracovat " +
                    QString::number(100.0 * double(reply.size() - at) / double(reply.size()), 'f', 3) + "%");
            take(element->name);
            if (table_)
                table_->apply(element->text);
        }
        // A block cut short would move the reference past the rows it lost, and they would never come again.
        if (!closed)
            throw Error("Odpověď serveru je neúplná: blok " + name_ + " nemá konec a nebyl uložen.");
        finish();
        together.commit();
        return at;
    }

private:
    void take(const QString& stem) {
        if (stem == stem_)
            return;
        stem_ = stem;
        table_.reset();
        const auto setting =
            std::ranges::find_if(settings_, [&](const Record& row) { return isExchangedAs(row, stem); });
        if (setting == settings_.end())
            return;
        if (std::optional<Cursor> local = localTable(*setting)) {
            table_.emplace(std::move(*local), *setting, fewRows_);
            touched_ << (*setting)[syexci::soubor].trimmed().left(6).toUpper();
        }
    }

    void finish() {
        table_.reset();
        Cursor list = openTable(syexci::table, "soubor");
        for (const Record& row : list.all())
            if (touched_.contains(row[syexci::soubor].trimmed().left(6).toUpper()))
                list.update({{syexci::impref, time_}}, asSupplied());
        Cursor units = firstStockUnit();
        if (units.atEnd() || units[syjedn::modul] != "SK")
            return;
        if (name_ == u"DENIRET")
            units.update({{syjedn::banazev, time_}}, asSupplied());
        else if (units[syjedn::banazev].trimmed().isEmpty())
            units.update({{syjedn::fob, time_}, {syjedn::banazev, time_}}, asSupplied());
        else
            units.update({{syjedn::fob, time_}}, asSupplied());
    }

    QString name_;
    QString time_;
    bool fewRows_;
    std::vector<Record> settings_;
    QString stem_;
    std::optional<AppliedTable> table_;
    QStringList touched_;
};

void applyReply(const QString& reply) {
    LateProgress progress("Zpracování odpovědi serveru");
    for (qsizetype at = 0; const std::optional<Element> element = nextElement(reply, at);) {
        at = element->end;
        if (element->name == u"CISLRET" || element->name == u"DENIRET")
            at = ReplyBlock(element->name, headOf(element->text).first, reply.size() <= shortAnswer)
                     .apply(reply, at, progress);
    }
}

/// Each unit counts on from the highest number of its documents stored here. Like the rows they follow, the
/// counters are renewed without waiting for the disk, and all in one write.
void renewUnitCounters() {
    Cursor units = openTable(syjedn::table, "jednno");
    Cursor headers = openTable(sypohb::table, "doklad");
    std::vector<std::pair<RecordNumber, Changes>> renewed;
    for (const Record& unit : units.all()) {
        const QString prefix = unit[syjedn::modul] + unit[syjedn::jednno];
        if (prefix.size() != 4 || !headers.seekLast(Prefix{prefix}))
            continue;
        const DocumentNumber last = headers[sypohb::doklad];
        const int serial = last.text().right(8).toInt();
        const int visible = int(headers[sypohb::cislodokl].toInt64());
        if (unit[syjedn::ident] != serial || unit[syjedn::dident] != visible)
            renewed.emplace_back(units.recordNumber(),
                                 Changes{{syjedn::ident, serial}, {syjedn::dident, visible}});
    }
    if (renewed.empty())
        return;
    Transaction together(session().firm(), {.durable = false});
    for (const auto& [unit, changes] : renewed) {
        units.goTo(unit);
        units.update(changes, asSupplied());
    }
    together.commit();
}

/// Whether a CISLRET block of the reply carries the editor's row, found by the key of its table's row in the
/// exchange list.
bool VRATULOZENYZAZNAM(const QString& reply, const QString& window) {
    const std::shared_ptr<baseedit> editor = Window::named<baseedit>(window);
    if (!editor)
        return false;
    Cursor& table = editor->aktdoali();
    const QString stem = table.tableName().section('\\', -1).left(6).toUpper();
    Cursor list = openTable(syexci::table, "soubor");
    if (!list.locate([&](const Record& row) { return isExchangedAs(row, stem); }))
        return false;
    const Formula key(list[syexci::impexpr].trimmed());
    const Value saved = key.evaluate(editor->record());
    bool inBlock = false;
    for (qsizetype at = 0; const std::optional<Element> element = nextElement(reply, at);) {
        at = element->end;
        if (element->name == u"CISLRET")
            inBlock = true;
        else if (element->text.startsWith(u"</CISLRET"))
            inBlock = false;
        else if (inBlock && element->name == stem) {
            Record row = table.newRecord();
            NACTI_XML_POLE(element->text, row);
            if (key.evaluate(row) == saved)
                return true;
        }
    }
    return false;
}

} // namespace

bool GENER_XML(const Value& target, const QString& type, const Value& subject) {
    clearRowsWithoutKeys();
    const QString kind = type.trimmed().toUpper();
    if (kind == u"CISLZPR" || kind == u"DENIZPR")
        applyReply(subject.text());
    else if (kind == u"CISLAKT")
        writeRequest(target.text(), cislakt());
    else if (const QString body = kind == u"DOKLSAVE"   ? doklsave(subject.text())
                                  : kind == u"CISLSAVE" ? cislsave(subject.text())
                                                        : QString();
             !body.isEmpty())
        writeRequest(target.text(), body);
    renewUnitCounters();
    return true;
}

void registerServerReplies(Registry& names) {
    names.routine("GENER_XML", [](const Value& target, const QString& type, const Value& subject) {
        return GENER_XML(target, type, subject);
    });
    names.routine("VRATULOZENYZAZNAM", [](const QString& reply, const QString& window) {
        return VRATULOZENYZAZNAM(reply, window);
    });
}

} // namespace tavelorn
