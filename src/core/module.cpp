#include "core/module.h"

#include "core/access/edit_lock.h"
#include "core/access/rights.h"
#include "core/access/secrets.h"
#include "core/access/server_logins.h"
#include "core/access/typed_formulas.h"
#include "core/bytes.h"
#include "core/context/settings.h"
#include "core/expression_rewriting.h"
#include "core/hooks.h"
#include "core/identifiers.h"
#include "core/look_ups/code_lists.h"
#include "core/look_ups/for_reports.h"
#include "core/look_ups/value_lists.h"
#include "core/messages.h"
#include "core/open_tables.h"
#include "core/web/ftp_client.h"
#include "core/web/http_client.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"

namespace tavelorn {
namespace {

// Formulas pass everything by position, name tables by alias, and put 0 where they mean "none". These adapt
// the routines whose C++ form is different.

std::optional<QString> textGiven(const Value& argument) {
    return argument.is(ValueType::Text) ? std::optional(argument.as<QString>()) : std::nullopt;
}

QString textOf(const Value& argument) {
    return textGiven(argument).value_or(QString());
}

Cursor& tableNamed(const Value& alias) {
    return workAreas::get(alias.isEmpty() ? workAreas::selected() : textOf(alias));
}

/// Callers leave the number empty ('') for the first message.
bool raiseMessage(const Value& group, const Value& number, bool notice, const Value& logKey,
                  const Value& kind) {
    MessageOptions options{.notice = notice, .logKey = textOf(logKey)};
    if (!textOf(kind).isEmpty())
        options.kind = MessageKind(upper(textOf(kind))[0].toLatin1());
    return Chyba(textOf(group), number.isEmpty() ? 1 : number.as<int>(), options);
}

Value readRight(const Value& right, const Value& module, const Value& list, const Value& unit,
                const Value& location, const Value& type) {
    return IsprisValue(textOf(right), {textOf(module), textOf(list), textGiven(unit), textGiven(location)},
                       textOf(type));
}

bool runHook(bool (*hook)(const HookPlace&, std::span<Value>), std::span<Value> arguments) {
    const auto text = [&](std::size_t index) {
        return index < arguments.size() ? textOf(arguments[index]) : "";
    };
    return hook({text(0), text(1), text(2)}, arguments.subspan(std::min<std::size_t>(3, arguments.size())));
}

/// `row` with the values of the variables that are named like its fields.
Record filledFromVariables(Record row) {
    for (const FieldDefinition& field : row.structure().fields()) {
        if (const std::optional<Value> value = variables::find(field.name))
            row.setValue(field.name, *value);
    }
    return row;
}

WriteContext contextFromVariables() {
    WriteContext context;
    const auto text = [](const QString& name) { return textOf(variables::find(name).value_or(Value())); };
    context.doklad = DocumentNumber(text("doklad"));
    context.docklic = text("docklic");
    context.inklic = text("inklic");
    if (const QString copy = text("inxali"); !copy.isEmpty())
        context.inxali = workAreas::find(copy);
    context.servisni_stav = variables::exists("servisni_stav");
    context.Nemenit_cislopz = variables::exists("Nemenit_cislopz");
    context.Kodovat_cislopz = variables::exists("Kodovat_cislopz");
    context.Original_CisloPz = variables::exists("Original_CisloPz");
    context.Neaktualizovat_MnozUC = variables::exists("Neaktualizovat_MnozUC");
    return context;
}

/// The keys that the row was given go back into the caller's variables.
void insertFromVariables(const Value& alias, const Value& /*condition*/) {
    Cursor& table = tableNamed(alias);
    const Record given = filledFromVariables(table.newRecord());
    for (const Change& change : MainIns(table, given, contextFromVariables()).changesSince(given)) {
        if (variables::exists(change.field))
            variables::assign(change.field, change.value);
    }
    if (variables::exists("vysledek")) // a failure has thrown by now
        variables::assign("vysledek", true);
}

void registerRowWrites(Registry& names) {
    names.routine("MainIns", &insertFromVariables);
    names.routine("MainEdit", [](const Value& alias, const Value& /*condition*/) {
        Cursor& table = tableNamed(alias);
        MainEdit(table, filledFromVariables(table.record()), contextFromVariables());
    });
    names.routine("MainDele", [](const Value& alias, const Value& /*condition*/) {
        MainDele(tableNamed(alias), contextFromVariables());
    });
    names.routine("XMLCLNT", &XMLCLNT);
    names.routine("FTPCLNT", &FTPCLNT);
    names.routine("START_TRAN", &START_TRAN);
    names.routine("STOP_TRAN", &STOP_TRAN);
    names.routine("ZamkniD", [](const Value& alias, const Value& /*condition*/, const Value& /*kind*/,
                                bool& locked, bool counted) {
        return locked = ZamkniD(tableNamed(alias), counted ? CountEdit::Yes : CountEdit::No);
    });
    names.routine("OdemkniD",
                  [](const Value& alias, const Value& /*condition*/) { OdemkniD(tableNamed(alias)); });
    names.routine("UnLockSD", [](const QString& itemKind, const DocumentNumber& document) {
        UnLockSD(Unit::current(), itemKind, document);
    });
}

void registerLookUps(Registry& names) {
    names.valueRoutine("VratStred", [](const QString& currency, Date date, Value& rate, bool customs) {
        return rate =
                   VratStred(Unit::current(), currency, date, customs ? RateList::Customs : RateList::Bank);
    });
    names.valueRoutine("VratUcMenu", [] { return padded(Unit::current().homeCurrency(), 3); });
    names.routine("VRATUCTYP", inCurrentUnit(&VRATUCTYP));
    names.routine("VRATUCPLAT", inCurrentUnit(&VRATUCPLAT));
    names.routine("VRATSKDOPR", inCurrentUnit(&VRATSKDOPR));
    names.routine("VRATCISLPROP", inCurrentUnit(&VRATCISLPROP));
    names.routine("KONTRKREDIT", inCurrentUnit(&KONTRKREDIT));
    names.routine("VRATSBPOLE", &VRATSBPOLE);
    names.routine("LOKSBPOLE", &LOKSBPOLE);
    names.routine("SumDevCastku", &SumDevCastku);
    names.routine("FRXVYSKA", &FRXVYSKA);
    names.routine("VratStavWhere", &VratStavWhere);
    names.routine("VratSaldoWhere", &VratSaldoWhere);
    names.routine("VratUcFAnlWhere", &VratUcFAnlWhere);
    names.routine("VRATPOCTAB", &VRATPOCTAB);
    names.routine("GENPOLE", [](const QString& table, const Value& fields, const Value& condition,
                                const Value& order, Value& list) {
        return list = GENPOLE(table, textOf(fields), textOf(condition), textOf(order));
    });
    names.routine("CompKey",
                  [](const Value& typed, const Value& key) { return CompKey(typed.text(), key.text()); });
    names.routine("RetKey", [](const Value& typed, const QString& key) {
        return RetKey(typed.text(), tableNamed(key.contains(u'.') ? key.section(u'.', 0, 0) : ""), key);
    });
}

} // namespace

void registerCore(Registry& names) {
    // Rights, units, modules and accounts are asked for at nearly every step and change seldom; so do the
    // code lists that every document line looks up: stock items and other items, their units, commodities,
    // sale, promotional and customers' prices, stock locations, VAT codes, currencies and their rates, and the
    // accounting groups of items and documents; and what every document looks up as it is opened, filled
    // and saved: partners, payment types, the hooks of its controls, the classes that it may be of and the
    // messages that it may show.
    Database::cacheReadsOf({"SYPRIS", "SYPRAV", "SYJEDN", "SYMODS", "UCTYPE", "SKCISL", "VKCISL", "SKDJED",
                            "SKKOMO", "SKCSCI", "SKACEN", "SKZCEN", "SKJELO", "UCDPHK", "UCMENY", "UCKURZ",
                            "UCKODZ", "UCKODP", "UCPRKD", "OBPRTN", "UCPLAT", "SYEDIT", "TRIDY", "SYERHL"});
    setReadableTables(&mayReadInTypedFormula);
    tellAdministeredTables();
    registerTableOpeners(names);
    registerRowWrites(names);
    registerLookUps(names);

    names.routine("Chyba", &raiseMessage);
    names.routine("ZapError", [](const QString& key, const QString& group, int number, const QString& text) {
        ZapError(key, group, number, text);
    });
    names.routine("Ispris", &readRight);
    names.routine("WObj", [](std::span<Value> arguments) { return Value(runHook(&WObj, arguments)); });
    names.routine("VObj",
                  [](std::span<Value> arguments) { return Value(runHook(&VObj, arguments) ? 1 : 0); });
    names.routine("FINDCLASS", &FINDCLASS);
    // Callers pass an empty occurrence for the first one, as they do for a message number.
    names.routine("VRATXMLPOLE", [](const QString& text, const QString& name, const Value& n) {
        return VRATXMLPOLE(text, name, n.isEmpty() ? 1 : n.as<int>());
    });
    names.routine("VLOZALIAS", &VLOZALIAS);
    names.routine("VRATSQLORDER", &VRATSQLORDER);
    names.routine("JEDINE", &JEDINE);
    names.routine("CASJEDINE", &CASJEDINE);
    names.valueRoutine("DECHEX", &DECHEX);

    // Trailing blanks count for these.
    names.routine("Koduj",
                  [](const Value& text, const Value& key) { return Koduj(text.text(), textOf(key)); });
    names.routine("Dekoduj",
                  [](const Value& text, const Value& key) { return Dekoduj(text.text(), textOf(key)); });
    names.valueRoutine("ASCHEX", [](const Value& character) { return ASCHEX(character.text()); });
    names.valueRoutine("HEXDEC", [](const Value& bytes) { return HEXDEC(bytes.text()); });
}

} // namespace tavelorn
