#include "output/mail/mail_compose_window.h"

#include "core/context/unit.h"
#include "core/messages.h"
#include "handles/obkont.h"
#include "handles/obktyp.h"
#include "output/mail/mail_settings.h"
#include "output/mail/outgoing_mail.h"
#include "platform/forms/lists/list_box.h"
#include "platform/forms/prompter.h"
#include "platform/formula/variables.h"

namespace tavelorn {
namespace {

constexpr int sendingTo = 6; // message of the group POSTA
constexpr std::chrono::milliseconds noticeTime(500);

} // namespace

email1::email1(QString name, QString body, QString subject, QString recipients)
    : mainform("Odesílání pošty", name.trimmed()), adresa(std::move(recipients)), predmet(std::move(subject)),
      zprava(std::move(body)) {
    setModal(true);
}

Layout email1::layout() {
    return Column{
        Form{
            {"\\<Adresa", Column{field("adresa", adresa).length(250).width(60),
                                 label("Pro oddělení adres použijte středník \";\"")}},
            {"Skupina kontaktů",
             field<ComboBox>("konttyp", konttyp)
                 .items([] {
                     return Items::of(openTable(obktyp::table, "typ"), {obktyp::typ, obktyp::popis});
                 })
                 .columns({ListColumn(10), ListColumn(20)})
                 .width(30)},
            {"\\<Předmět", field("predmet", predmet).length(250).width(60)},
            {"Přílo\\<hy",
             Row{field<ListBox>("priloha").lines(4).stretch(1),
                 Column{button("plus", "\\<+", [this] { pridejPrilohu(); }).width(3),
                        button("minus", "\\<-", [this] { odeberPrilohu(); }).width(3), spacer()}}},
            {"\\<Zpráva", field("zprava", zprava).length(10000).lines(10).width(60).stretch(1)},
        },
        Buttons{
            spacer(),
            button("odeslat", "Odeslat", [this] { odeslat(); }).icon("mail-send").asDefault(),
            closeButton("konec", "S\\<končit").asCancel(),
        },
    };
}

void email1::pridejPrilohu() {
    if (const std::optional<QString> file =
            prompter().askPath({.kind = FileRequest::Open, .title = "Příloha"}))
        prilohy << *file;
    control<ListBox>("priloha").items(Items(prilohy));
    refresh();
}

void email1::odeberPrilohu() {
    const int index = control<ListBox>("priloha").currentIndex();
    if (index >= 0 && index < prilohy.size())
        prilohy.removeAt(index);
    control<ListBox>("priloha").items(Items(prilohy));
    refresh();
}

/// The contacts of the partners of the current partner set that are of the type and have an address.
QStringList email1::contactAddresses() const {
    QStringList addresses;
    if (konttyp.trimmed().isEmpty())
        return addresses;
    for (const Record& contact : openTable(obkont::table).all()) {
        if (contact[obkont::typ] == konttyp.trimmed() && !contact[obkont::zruseno] &&
            !contact[obkont::email].trimmed().isEmpty())
            addresses << contact[obkont::email].trimmed();
    }
    return addresses;
}

/// Every address gets a message of its own, so that no recipient sees the others.
void email1::odeslat() {
    if (!mailConfigured()) {
        Chyba("POSTA", 1);
        return;
    }
    QStringList recipients;
    for (const QString& part : adresa.split(u';')) {
        if (!part.trimmed().isEmpty())
            recipients << part.trimmed();
    }
    recipients << contactAddresses();
    for (const QString& recipient : recipients) {
        sendMail({.to = {recipient},
                  .subject = predmet.trimmed(),
                  .body = zprava.trimmed(),
                  .attachments = prilohy});
        const Scope lent{{"adresa", recipient}};
        prompter().notifyAndWait(messageText("POSTA", sendingTo), noticeTime);
    }
    close();
}

} // namespace tavelorn
