#include "output/mail/bulk_mail_window.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "handles/obkont.h"
#include "output/mail/mail_settings.h"
#include "output/mail/outgoing_mail.h"
#include "platform/forms/lists/grid.h"
#include "platform/formula/variables.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/name.h"
#include "ui/grids/column_file.h"

namespace tavelorn {
namespace {

const Field<QString> addresses("EMAILKONT");
const Field<Decimal> ticked("EMAILVYB");
constexpr int addressWidth = 250;
constexpr int notSent = 2; // the message of the group POSTA that says why a mail did not go
/// Stands for "no group yet": no address text sorts after it.
const QString noGroup(50, u'Z');

bool isTicked(const Record& row) {
    return row[ticked] != 0;
}

} // namespace

emailfiltr::emailfiltr(QString name, QString alias, QString contactTypes, QString view, Formulas formulas,
                       bool hidden, bool automat)
    : mainform("Odesílání emailu", name.trimmed()), aktali(alias.trimmed()), zobrazeni(view.trimmed()),
      formulas_(std::move(formulas)), nezobr(hidden), auto_(automat) {
    if (!contactTypes.isEmpty())
        typkont = contactTypes.split(u',');
    // What the caller's formulas may read of the window.
    property("aktali", aktali);
    property("zobrazeni", zobrazeni);
    property("fpredmet", formulas_.fpredmet);
    property("fzprava", formulas_.fzprava);
    property("fpriloha", formulas_.fpriloha);
    property("postrec", formulas_.postrec);
    property("postemail", formulas_.postemail);
    property("nezobr", nezobr);
    property("auto", auto_);
    property({"curali", [this] { return Value(curali_); }, nullptr});
}

emailfiltr::~emailfiltr() = default;

Layout emailfiltr::layout() {
    Grid& list = grid("seznam").over(rows_).lines(16).width(70).rowColor(
        [](const Record& row) -> std::optional<Color> {
            return isTicked(row) ? std::optional(Color{128, 128, 255}) : std::nullopt;
        });
    return Column{
        list,
        Row{
            button("konec", "S\\<končit", [this] { close(); }).asCancel(),
            button("vybrat", "\\<Vybrat", [this] { vybrat(); }),
            button("vybratvse", "Vybr\\<at vše", [this] { vybratVse(); }),
            button("zrusvyber", "\\<Zruš výběr", [this] { zrusVyber(); }),
            spacer(),
            field<CheckBox>("skup", skup).caption("Seskupit e\\<maily"),
            button("poslat", "\\<Poslat", [this] { poslat(); }).icon("mail-send"),
        },
    };
}

bool emailfiltr::init() {
    Cursor* source = workAreas::find(aktali);
    if (aktali.isEmpty() || !source)
        return false;
    fillRows(*source);
    curali_ = uniqueName();
    alias_ = std::make_unique<Alias>(curali_, *rows_);
    if (!formulas_.initemail.trimmed().isEmpty()) {
        const Scope lent{{"_EF_CURSOR", curali_}};
        run(formulas_.initemail);
    }
    rows_->top();
    Grid& list = control<Grid>("seznam");
    std::vector<GridColumn> columns;
    // A tick, though the field is a number, as callers' formulas write it.
    columns.push_back(std::move(column("Výběr", ticked)
                                    .named("emailvyb")
                                    .pixels(50)
                                    .shownAs([](const Record& row) { return Value(isTicked(row)); })
                                    .editable(make<CheckBox>())));
    columns.push_back(std::move(column("Adresa", addresses).named("emailkont").width(30).editable()));
    for (GridColumn& each : viewColumns())
        columns.push_back(std::move(each));
    list.columns(std::move(columns));
    list.setCurrentColumn(0);
    return true;
}

/// Every field of the caller's rows, and the addresses and the tick where they lack them.
void emailfiltr::fillRows(Cursor& source) {
    std::vector<FieldDefinition> fields = source.record().structure().fields();
    for (FieldDefinition& field : fields)
        field.defaultFormula.clear();
    if (!source.has("EMAILKONT"))
        fields.push_back({.name = "EMAILKONT", .type = FieldType::Text, .width = addressWidth});
    if (!source.has("EMAILVYB"))
        fields.push_back({.name = "EMAILVYB", .type = FieldType::Number, .width = 1});
    rows_ = makeScratchTable(std::move(fields), {{.name = "EMAILKONT", .key = "LEFT(EMAILKONT,50)"}});
    rows_->orderBy(Order());
    Cursor contacts = openTable(obkont::table, "partner");
    Cursor walk = source.clone();
    for (bool more = walk.top(); more; more = walk.next()) {
        Record row = rows_->newRecord();
        for (const FieldDefinition& field : walk.record().structure().fields())
            row.setValue(field.name, walk.record().value(field.name));
        const QString found = addressesOf(walk.record(), contacts);
        row.set(addresses, found);
        row.set(ticked, found.isEmpty() ? 0 : 1);
        rows_->insert(row);
    }
}

/// Types in the order given, and within a type by the contact's name, as the tag PARTNER orders them.
QString emailfiltr::addressesOf(const Record& row, Cursor& contacts) const {
    const QString partnerUnit = row.has("PRNO") ? row.value("PRNO").text() : session().gobakt;
    const QString partner = row.has("PRKOD") ? row.value("PRKOD").text() : QString();
    QStringList found;
    const QStringList types = typkont.isEmpty() ? QStringList{QString()} : typkont;
    for (const QString& type : types) {
        for (const Record& contact : contacts.startingWith(partnerUnit, partner)) {
            if (!type.isEmpty() && contact[obkont::typ] != type.trimmed())
                continue;
            if (!contact[obkont::zruseno] && !contact[obkont::email].trimmed().isEmpty())
                found << contact[obkont::email].trimmed();
        }
    }
    return found.join(";").left(addressWidth);
}

/// The columns of the user's view that can be shown on these rows; those of related tables cannot.
std::vector<GridColumn> emailfiltr::viewColumns() const {
    std::vector<GridColumn> columns;
    if (zobrazeni.isEmpty())
        return columns;
    for (const ViewColumn& view : userColumns(zobrazeni)) {
        if (!view.shown || view.formula.contains(u'@') || view.formula.contains(u'#'))
            continue;
        const Formula formula(QString(view.formula).replace(u'&', curali_));
        const QString access = QString(view.access).replace(u'&', curali_).trimmed();
        try {
            rows_->evaluate(formula);
            if (!access.isEmpty() && !Formula(access).evaluate().logical())
                continue;
        } catch (const Error&) {
            continue; // not a column of these rows
        }
        GridColumn column = tavelorn::column(view.caption, formula, view.mask);
        if (view.width > 0)
            column.width(view.width);
        columns.push_back(std::move(column));
    }
    return columns;
}

void emailfiltr::vybrat() {
    if (rows_->atEnd())
        return;
    rows_->update({{ticked, isTicked(rows_->record()) ? 0 : 1}});
    refresh();
}

void emailfiltr::tickAll(bool tick) {
    const RecordNumber current = rows_->atEnd() ? 0 : rows_->recordNumber();
    for (bool more = rows_->top(); more; more = rows_->next())
        rows_->update({{ticked, tick ? 1 : 0}});
    if (current == 0 || !rows_->goTo(current))
        rows_->top();
    refresh();
}

void emailfiltr::vybratVse() {
    tickAll(true);
}

void emailfiltr::zrusVyber() {
    tickAll(false);
}

void emailfiltr::run(const QString& formula) {
    if (formula.trimmed().isEmpty())
        return;
    const Selection selected(curali_);
    Formula(formula).evaluate();
}

bool emailfiltr::buildFromRow() {
    const Selection selected(curali_);
    const Scope lent{{"_ef_predmet", efPredmet_}, {"_ef_zprava", efZprava_}, {"_ef_priloha", efPriloha_}};
    const auto evaluated = [](const QString& formula) {
        return formula.trimmed().isEmpty() ? QString() : Formula(formula).evaluate().text();
    };
    try {
        efZprava_ = evaluated(formulas_.fzprava);
        efPredmet_ = evaluated(formulas_.fpredmet);
        efPriloha_ = evaluated(formulas_.fpriloha);
    } catch (const Error& error) {
        // Such as a document whose print wrote nothing: a mail without it must not go as if it held it.
        const Scope reason{{"duvod", error.message()}};
        Chyba("POSTA", notSent);
        return false;
    }
    return true;
}

/// The message is put before the user unless the caller asked for it to go unseen and unchecked; the setting
/// OTOCAUTO turns the check round, as in the mail window.
bool emailfiltr::mailTo(const QString& to) {
    const bool checkFirst = !nezobr || auto_ == Ispris("OTOCAUTO", {"SY"});
    return deliverMail({.to = listOf(to),
                        .subject = efPredmet_.trimmed(),
                        .body = efZprava_.trimmed(),
                        .attachments = listOf(efPriloha_),
                        .recipientsText = to,
                        .attachmentsText = efPriloha_},
                       checkFirst);
}

void emailfiltr::poslat() {
    if (!mailConfigured()) {
        Chyba("POSTA", 1);
        return;
    }
    efPredmet_.clear();
    efZprava_.clear();
    efPriloha_.clear();
    if (skup)
        sendGrouped();
    else
        sendEach();
    rows_->orderBy(Order());
    rows_->top();
    refresh();
}

void emailfiltr::sendEach() {
    for (bool more = rows_->top(); more; more = rows_->next()) {
        if (!isTicked(rows_->record()))
            continue;
        // Each row's mail goes to its own addresses: a text that builds on itself must not carry the row
        // before it to them.
        efPredmet_.clear();
        efZprava_.clear();
        efPriloha_.clear();
        if (!buildFromRow())
            return;
        // What the caller does after a row, such as marking its document as mailed, waits for the mail to go.
        if (mailTo(rows_->record()[addresses]))
            run(formulas_.postrec);
    }
}

/// The after-e-mail formula runs at each change of address text once a ticked row has opened a group, after
/// the e-mail of the group that ends there; after the last group's e-mail it runs too. A group whose mail did
/// not go, refused or left unsent by the user, is not followed by it.
void emailfiltr::sendGrouped() {
    QString group = noGroup;
    const Scope lent{{"_adr", QString()}};
    const auto endGroup = [&] {
        if (group.trimmed().isEmpty() || mailTo(group))
            run(formulas_.postemail);
        efPredmet_.clear();
        efZprava_.clear();
        efPriloha_.clear();
        group = noGroup;
    };
    rows_->orderBy("EMAILKONT");
    for (bool more = rows_->top(); more; more = rows_->next()) {
        const QString rowAddresses = rows_->record()[addresses];
        if (group != noGroup && group != rowAddresses)
            endGroup();
        if (!isTicked(rows_->record()))
            continue;
        group = rowAddresses;
        variables::assign("_adr", group);
        if (!buildFromRow())
            return;
        run(formulas_.postrec);
    }
    if (group != noGroup)
        endGroup();
}

void SESTEF(const QString& alias, const QString& contactTypes, const QString& view, const QString& subject,
            const QString& body, const QString& attachments, bool hidden, bool automat,
            const QString& afterRow, const QString& afterMail, const QString& initial) {
    const std::shared_ptr<emailfiltr> window =
        Window::create<emailfiltr>(QString(), alias, contactTypes, view,
                                   emailfiltr::Formulas{.fpredmet = subject,
                                                        .fzprava = body,
                                                        .fpriloha = attachments,
                                                        .postrec = afterRow,
                                                        .postemail = afterMail,
                                                        .initemail = initial},
                                   hidden, automat);
    if (window)
        window->show();
}

} // namespace tavelorn
