#include "exchange/transport/server_store.h"

#include "codelists/lists/code_table.h"
#include "core/access/edit_lock.h"
#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/failures.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "documents/details/descriptions.h"
#include "documents/framework/document_save.h"
#include "exchange/transport/change_exports.h"
#include "exchange/transport/exchange_log.h"
#include "exchange/transport/message_rows.h"
#include "exchange/transport/message_text.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skschb.h"
#include "handles/skstlo.h"
#include "handles/skzbhb.h"
#include "handles/sydesc.h"
#include "handles/syexci.h"
#include "handles/syexul.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/formula/script_object.h"
#include "platform/formula/variables.h"
#include "platform/values/clock.h"
#include "rules/cancelling.h"

#include <QDateTime>

#include <set>

namespace tavelorn {
namespace {

/// The descriptions come in slots 1 to 40; the blocks of a document's long texts take them so.
struct TextBlock {
    const char* letter;
    int first;
};
constexpr TextBlock textBlocks[] = {{"A", 1}, {" ", 6}, {"B", 11}, {"C", 16}};
constexpr int receivedSlots = 40;
constexpr int identityWidth = 36; // of SYEXUL.IDULOZ

QString now() {
    return QDateTime::currentDateTime().toString("dd.MM.yyyy hh:mm:ss");
}

/// The unit's own values, and those that the document left empty.
void takeUnitDefaults(Record& header, const Unit& unit) {
    const Record& u = unit.row();
    header.set(sypohb::ucetno, u[syjedn::ucetno])
        .set(sypohb::priorita, u[syjedn::priorita])
        .set(sypohb::prrozl, u[syjedn::zaokrdokl]);
    for (const char* name :
         {"MENA", "PRNO", "PRKOD", "KODP", "PROJEKT", "STREDISKO", "DOPRAVA", "FOB", "PLATBA"})
        if (header.has(name) && u.has(name) && header.value(name).isEmpty())
            header.setValue(name, u.value(name));
    const bool cash = unit.moduleRow()[symods::typm] == "K" && unit.moduleRow()[symods::issklad];
    const bool stockSide = header[sypohb::skstr];
    const int accountSwitch = u[syjedn::stavstr], stockSwitch = u[syjedn::skstr];
    header.set(sypohb::ucstr, accountSwitch == 0   ? false
                              : cash               ? !stockSide
                              : accountSwitch == 1 ? true
                                                   : header[sypohb::ucstr]);
    header.set(sypohb::skstr, stockSwitch == 0 ? false : cash || stockSwitch != 1 ? stockSide : true);
}

/// The texts of the DESC element into the document's slots; a slot that the message lacks is empty.
void readDescriptions(QStringView block, EditedDocument& doc) {
    doc.desc = QStringList(20);
    for (qsizetype at = 0; const std::optional<Element> element = nextElement(block, at);) {
        at = element->end;
        if (element->name != u"DESC")
            continue;
        for (const auto& [name, text] : attributesOf(element->text)) {
            bool isNumber = false;
            const int slot = name.mid(4).toInt(&isNumber);
            if (!name.startsWith("DESC") || !isNumber || slot < 1 || slot > receivedSlots)
                continue;
            if (slot > doc.desc.size())
                doc.desc.resize(slot);
            doc.desc[slot - 1] = text;
        }
        return;
    }
}

/// The slots of one block into its rows, from the block's first sequence character on. A text longer than a
/// row takes rows of 200 characters, drops the block's rows after them, and the next slot's row comes two
/// characters after its last.
void storeBlock(EditedDocument& document, const TextBlock& block, int last, Cursor& texts) {
    const int width = texts.newRecord().find(sydesc::popis.name())->width;
    const DocumentNumber number = document.number();
    const auto write = [&](const QString& typ, const QString& text) {
        if (texts.seek(number, typ))
            MainEdit(texts, Record(texts.record()).set(sydesc::popis, text));
        else
            MainIns(
                texts,
                texts.newRecord().set(sydesc::doklad, number).set(sydesc::typ, typ).set(sydesc::popis, text));
    };
    const auto typOf = [&](int sequence) { return QString(block.letter) + QChar(u'0' + sequence); };
    int sequence = 0;
    for (int slot = block.first; slot <= last; ++slot, ++sequence) {
        const QString text = slot <= document.desc.size() ? document.desc[slot - 1] : QString();
        if (text.size() > width) {
            for (qsizetype at = 0; at < text.size(); at += descriptionPieceLength)
                write(typOf(sequence++), text.mid(at, descriptionPieceLength));
            std::vector<Record> after;
            for (const Record& row : texts.startingWith(number, Prefix{QString(block.letter)}))
                if (row.padded(sydesc::typ).at(1) >= typOf(sequence).at(1))
                    after.push_back(row);
            for (const Record& row : after)
                if (texts.seek(number, row.padded(sydesc::typ)))
                    MainDele(texts);
        } else if (!text.isEmpty()) {
            write(typOf(sequence), text);
        } else if (texts.seek(number, typOf(sequence))) {
            MainDele(texts);
        }
    }
}

/// The received descriptions into the document's rows, block by block; the last block takes the slots above
/// 20 too. A slot that the message lacks is empty, and its row goes.
void storeDescriptions(EditedDocument& document) {
    Cursor texts = document.unit().open(sydesc::table, "doklad");
    for (const TextBlock& block : textBlocks)
        storeBlock(document, block,
                   block.first == 16 ? std::max(20, int(document.desc.size())) : block.first + 4, texts);
}

/// The installation's own function of that name, when it has one, may change a received row before it is
/// taken. What fails in it is logged, and the row is taken as it came.
void passToHook(const QString& hook, Record& row) {
    if (!registry().hasRoutine(hook))
        return;
    Record changed = row;
    try {
        registry().call(hook, {Value(std::make_shared<RecordObject>(changed))});
        row = changed;
    } catch (const Error& failure) {
        ZapisText("S", hook + ": " + failure.message());
    }
}

/// Every row of the items, components and serial numbers into the empty working copies. The rows keep the
/// keys and ZMENA that they came with, and take the copy's own record numbers.
void readRows(QStringView block, EditedDocument& doc) {
    if (!doc.itemKind())
        return;
    const QString key = doc.itemKey().name();
    for (qsizetype at = 0; const std::optional<Element> element = nextElement(block, at);) {
        at = element->end;
        Cursor* copy = element->name == u"XALI"    ? &doc.items()
                       : element->name == u"XSC"   ? doc.serialNumbers()
                       : element->name == u"XKOMP" ? doc.components()
                                                   : nullptr;
        if (!copy)
            continue;
        Record row = copy->newRecord();
        NACTI_XML_POLE(element->text, row);
        if (row.has("NRREC"))
            row.setValue("NRREC", 0);
        if (copy == doc.serialNumbers() && row.has(key))
            row.set(skschb::cislozb, row.value(key).text());
        passToHook("overxml" + element->name.toLower(), row);
        copy->insert(row);
    }
    doc.sumTotals();
}

/// The stored rows of the document, as a client applies them: under the client's own reference, so that
/// applying them moves none of its references.
void answerStoredRows(const EditedDocument& doc, const QString& reference) {
    const Unit& unit = doc.unit();
    const DocumentNumber number = doc.number();
    ZAPIS_DATA_DO_SB("<DENIRET=\"" + reference + "\">");
    Cursor headers = openHeaders(unit);
    if (headers.seek(number))
        ZAPIS_XML_VETU(sypohb::table.text(), headers.record());
    Cursor texts = unit.open(sydesc::table, "doklad");
    for (const Record& row : texts.startingWith(number))
        ZAPIS_XML_VETU(sydesc::table.text(), row);
    if (doc.itemKind()) {
        Cursor items = openItems(unit, *doc.itemKind());
        std::set<std::pair<QString, QString>> goods;
        for (const Record& row : items.startingWith(Prefix{number.padded()})) {
            ZAPIS_XML_VETU(items.tableName().section('\\', -1).left(6), row);
            if (row.has("LOKACE") && row.has("KOD") && !row.value("KOD").isEmpty())
                goods.emplace(row.value("LOKACE").text(), row.value("KOD").text());
        }
        // The deliveries that the save made, and those it cancelled, whose keys are in lower case, with the
        // headers of their notes and the stock they moved: a client that asks for no changes learns of them
        // only here.
        Cursor deliveries = unit.open(skzbhb::table, "cislopz");
        std::set<QString> notes;
        for (const QString& prefix : {number.padded(), number.padded().toLower()})
            for (const Record& row : deliveries.startingWith(Prefix{prefix})) {
                ZAPIS_XML_VETU(skzbhb::table.text(), row);
                notes.insert(row[skzbhb::cislozb].left(DocumentNumber::width).toUpper());
            }
        for (const QString& note : notes)
            if (headers.seek(DocumentNumber(note)))
                ZAPIS_XML_VETU(sypohb::table.text(), headers.record());
        Cursor states = unit.open(skstlo::table, "kod");
        for (const auto& [location, code] : goods)
            if (states.seek(location, code))
                ZAPIS_XML_VETU(skstlo::table.text(), states.record());
    }
    ZAPIS_DATA_DO_SB("</DENIRET>");
}

/// The working copies' rows written back under the flags of the head: an OFFDOKLAD keeps its item keys, and
/// its issues are delivered only from stock.
std::function<void(EditedDocument&, SaveOutcome&)> itemsStep(bool offline) {
    return [offline](EditedDocument& document, SaveOutcome& outcome) {
        if (document.itemKind() == ItemKind::Request)
            XML_KONTR_ODDODANI(document.unit(), document.items());
        SaveOptions options;
        if (offline) {
            options.Import_polozek_dokladu = true;
            options.flags.Nemenit_cislopz = true;
            options.flags.Original_CisloPz = document.unit().moduleRow()[symods::skltyp] != "PZHB";
        }
        outcome.items = document.saveItems(options);
    };
}

/// Calls the function that the setting names, when it names one.
void runSetting(const QString& setting, const Unit& unit, std::vector<Value> arguments) {
    const QString function = IsprisText(setting, placeOf(unit)).trimmed();
    if (!function.isEmpty())
        registry().call(function, std::move(arguments));
}

void refuse(const QString& number, const QString& why) {
    ZapisText("S", "Doklad " + number + " nebyl uložen: " + why);
}

/// Cancels the delivery rows of an order item, each in a transaction of its own, logging each in RUSENI.TXT;
/// what cannot be cancelled stays and is collected in `failed`.
void cancelDeliveries(const Unit& unit, const Record& item, QString& failed) {
    Cursor deliveries = unit.open(skzbhb::table, "cislopz");
    std::vector<Record> rows;
    for (const Record& row : deliveries.startingWith(item[skpzhb::cislopz]))
        if (row[skzbhb::cislopz] == item[skpzhb::cislopz] && !row[skzbhb::zruseno])
            rows.push_back(row);
    Cursor byKey = unit.open(skzbhb::table, "cislozb");
    for (const Record& row : rows) {
        appendText(asFolder(startFolder()) + "RUSENI.TXT", now() + " COM_SERVER rusi polozku " +
                                                               item[skpzhb::cislopz] + " " +
                                                               row[skzbhb::cislozb] + "\r\n");
        try {
            GuardedTransaction transaction(unit.firm());
            if (!byKey.seek(row[skzbhb::cislozb]))
                continue;
            const DocumentNumber note(row[skzbhb::cislozb].left(DocumentNumber::width));
            WriteContext context(Unit::of(unit.firm(), note).value_or(unit), note);
            context.docklic = row[skzbhb::cislozb];
            byKey.modify(
                [&](Record& cancelled) {
                    markCancelled(cancelled, {skzbhb::cislozb, skzbhb::cislopz});
                    cancelled.set(skzbhb::opravil, item[skpzhb::opravil]).set(skzbhb::zmena, false);
                },
                context);
            transaction.commit();
        } catch (const Error&) {
            failed += "Nepodařilo se zrušit " + row[skzbhb::lokace] + " " + row[skzbhb::kod] + "\r\n";
        }
    }
}

/// Whether something has drawn on what the item's deliveries received.
bool isReceiptUsed(const Unit& unit, const QString& item) {
    Cursor layers = unit.open(skrohb::table, "cislopz");
    for (const Record& layer : layers.startingWith(item))
        if (layer[skrohb::cislopz] == item && layer[skrohb::cislozb].startsWith("DL") &&
            layer[skrohb::mnoz] > layer[skrohb::zbyva])
            return true;
    return false;
}

/// The identity that the client gave a new document's save, from its IDULOZ element; empty when it gave none.
QString saveIdentity(QStringView block) {
    for (qsizetype at = 0; const std::optional<Element> element = nextElement(block, at);) {
        at = element->end;
        if (element->name == u"IDULOZ")
            return headOf(element->text).first.trimmed().left(identityWidth);
    }
    return {};
}

Cursor storedSaves(Database& firm) {
    return Unit(firm, Sets{}).open(syexul::table, "iduloz");
}

/// The number of the document that an earlier message of the same save stored, when it is still there.
std::optional<DocumentNumber> storedUnder(const Unit& unit, const QString& identity) {
    if (identity.isEmpty())
        return std::nullopt;
    Cursor saves = storedSaves(unit.firm());
    if (!saves.seek(identity))
        return std::nullopt;
    const DocumentNumber number = saves[syexul::doklad];
    return openHeaders(unit).seek(number) ? std::optional(number) : std::nullopt;
}

/// The time of the change by which the other clients, and the sender, ask for it; whatever time the row came
/// with is that of the client's copy.
Record& stampChangeTime(Record& row) {
    if (const FieldDefinition* changed = row.find("DATOPRA"))
        row.setValue("DATOPRA",
                     changed->type == FieldType::Date ? Value(Clock::today()) : Value(Clock::now()));
    return row;
}

/// The first row of the exchange list that the client names by the stem.
std::optional<Record> listRowOf(Database& firm, const QString& stem) {
    for (const Record& row : Unit(firm, Sets{}).open(syexci::table).all())
        if (isExchangedAs(row, stem))
            return row;
    return std::nullopt;
}

} // namespace

void XML_KONTR_ODDODANI(const Unit& unit, const Cursor& items) {
    for (const char* name : {"MNOBJE", "MNPOVO", "DODANO"})
        if (!items.has(name))
            return;
    Cursor stored = openItems(unit, ItemKind::Request);
    QString failed;
    for (const Record& item : items.twin().showDeleted(false).all()) {
        if (item[skpzhb::zruseno] || !stored.seek(item[skpzhb::cislopz]) ||
            item[skpzhb::mnobje] <= stored[skpzhb::mnobje])
            continue;
        if (!stored[skpzhb::skstr] || !isReceiptUsed(unit, item[skpzhb::cislopz]))
            cancelDeliveries(unit, item, failed);
    }
    if (!failed.isEmpty())
        logToFirm(unit.firm(),
                  "COM_SERVER V průběhu ukládání došlo k následujícím chybám:", {failed.trimmed()});
}

void EXP_XML_DOKLAD(const QString& block, const QString& reference) {
    const std::optional<Element> head = nextElement(block, 0);
    if (!head)
        return;
    const QString kind = head->name;
    const QString key = headOf(head->text).first.trimmed();
    const bool isNew = kind == u"NOVYDOKLAD";
    if ((isNew && key.size() != 4) || (!isNew && key.size() != DocumentNumber::width) ||
        (!isNew && kind != u"DOKLAD" && kind != u"OFFDOKLAD"))
        return;
    Database& firm = session().firm();
    const std::optional<Unit> unit = Unit::find(firm, key.left(2), key.mid(2, 2));
    if (!unit)
        return refuse(key, "server nemá jeho řadu");
    const UnitScope pinned(*unit);
    session().gmodul = unit->module();
    session().setCurrentUnit(unit->module(), unit->number());

    EditedDocument doc(*unit);
    Cursor headers = openHeaders(*unit);
    const bool present = !isNew && headers.seek(DocumentNumber(key));
    if (!mayStore(placeOf(*unit), present))
        return refuse(key, "uživatel " + session().gaktjmeno.trimmed() + " k tomu nemá právo");
    if (present && isEditedByOther(headers.record()))
        return refuse(key, "doklad má otevřen jiný uživatel");
    // The same save sent again, after its answer was lost: it is answered as it was stored.
    const QString identity = isNew ? saveIdentity(block) : QString();
    if (const std::optional<DocumentNumber> stored = storedUnder(*unit, identity)) {
        doc.setNumber(*stored);
        ZAPIS_DATA_DO_SB("<DOKLADID=\"" + stored->text() + "\"/>");
        return answerStoredRows(doc, reference);
    }
    doc.header() = present ? headers.record() : headers.newRecord();
    const QString lock = doc.header()[sypohb::ajmeno];
    NACTI_XML_DATA("DOKLDATA", block, doc.header());
    // The lock is that of who edits it here. A new document's number is the server's to give; one that the
    // server does not hold is made under the number it comes with, so that it and the keys of its items,
    // which an OFFDOKLAD keeps, stay one document.
    doc.header().set(sypohb::ajmeno, lock);
    if (present)
        doc.setNumber(DocumentNumber(key));
    else if (isNew)
        doc.header().set(sypohb::doklad, DocumentNumber()).set(sypohb::cislodokl, 0);
    else
        doc.header().set(sypohb::doklad, DocumentNumber(key));
    takeUnitDefaults(doc.header(), *unit);
    readDescriptions(block, doc);
    if (doc.itemKind()) {
        doc.newCopies();
        readRows(block, doc);
    }

    DocumentSaving saving = DocumentSaving::standard();
    saving.keepsNumber = !isNew;
    saving.afterHeader = {
        {"popisy", [](EditedDocument& document, SaveOutcome&) { storeDescriptions(document); }},
        {"predulozenim",
         [](EditedDocument& document, SaveOutcome&) {
             runSetting(
                 "XMLPREDUL", document.unit(),
                 {document.number(), document.itemKind() ? Value(document.items().tableName()) : false});
         }},
        {"polozky", itemsStep(kind == u"OFFDOKLAD")},
    };
    // All of it or nothing: a server stopped in the middle leaves no header without its items, and no
    // document that its client, told nothing, would send again.
    GuardedTransaction whole(firm);
    const SaveOutcome outcome = saving.write(doc);
    if (!outcome.saved())
        return refuse(key, outcome.step);
    const DocumentNumber number = doc.number();
    if (isNew && QStringList{"OP", "FV", "SZ", "ZP"}.contains(unit->module()) && headers.seek(number))
        headers.update({{sypohb::vsymbol, number.text().mid(2)}}, WriteContext(*unit, number));
    if (!identity.isEmpty())
        storedSaves(firm).insert(
            {{syexul::iduloz, identity}, {syexul::doklad, number}, {syexul::datum, Clock::now()}});
    // Released in the same commit, which is the one that waits for the disk.
    if (headers.seek(number))
        OdemkniD(headers);
    whole.commit();
    runSetting("XMLPOUL", *unit, {number});
    ZAPIS_DATA_DO_SB("<DOKLADID=\"" + number.text() + "\"/>");
    answerStoredRows(doc, reference);
}

void EXP_XML_CISLSAVE(const QString& block, const QString& reference) {
    const std::optional<Element> head = nextElement(block, 0);
    if (!head)
        return;
    const QString stem = headOf(head->text).first.trimmed().left(6).toUpper();
    Database& firm = session().firm();
    const std::optional<Record> setting = listRowOf(firm, stem);
    if (!setting) {
        ZapisText("S", "Záznam číselníku " + stem + " nebyl uložen: server jej nevyměňuje.");
        return;
    }
    const QString name = (*setting)[syexci::soubor].trimmed().left(6).toUpper();
    const QString table = name + session().currentUnit(name.left(2));
    if (!firm.has(table))
        return ZapisText("S",
                         "Záznam číselníku " + stem + " nebyl uložen: server nemá tabulku " + table + ".");
    Cursor rows = firm.open(table);
    Record received = rows.newRecord();
    NACTI_XML_DATA("DOKLDATA", block, received);
    if (const QString condition = (*setting)[syexci::imppodm].trimmed(); !condition.isEmpty())
        Formula(condition).evaluate(received);
    const Formula key((*setting)[syexci::impexpr].trimmed());
    const Value wanted = key.evaluate(received);
    const bool present = rows.locate([&](const Record& row) { return key.evaluate(row) == wanted; });
    if (!mayStoreListRow(rows, present))
        return ZapisText("S", "Záznam číselníku " + stem + " nebyl uložen: uživatel " +
                                  session().gaktjmeno.trimmed() + " k tomu nemá právo.");
    GuardedTransaction transaction(firm);
    if (present) {
        // Begun from the stored row: a field that the client's table lacks keeps the server's value.
        Record row = rows.record();
        Record arrived = row;
        NACTI_XML_DATA("DOKLDATA", block, arrived);
        MainEdit(rows, stampChangeTime(arrived.setValue("NRREC", row.value("NRREC"))));
    } else {
        MainIns(rows, stampChangeTime(received.setValue("NRREC", 0)));
    }
    transaction.commit();
    ZAPIS_DATA_DO_SB("<CISLRET=\"" + reference + "\">");
    ZAPIS_XML_VETU(name, rows.record());
    ZAPIS_DATA_DO_SB("</CISLRET>");
}

void registerServerStore(Registry& names) {
    names.routine("EXP_XML_DOKLAD",
                  [](const QString& block, const QString& reference) { EXP_XML_DOKLAD(block, reference); });
    names.routine("EXP_XML_CISLSAVE",
                  [](const QString& block, const QString& reference) { EXP_XML_CISLSAVE(block, reference); });
}

} // namespace tavelorn
