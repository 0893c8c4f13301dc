#include "output/mail/document_mailing.h"

#include "codelists/launchers/print_tables.h"
#include "codelists/launchers/printing.h"
#include "core/context/session.h"
#include "core/context/unit.h"
#include "handles/sypohb.h"
#include "output/mail/bulk_mail_window.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/files/private_folders.h"
#include "platform/forms/window.h"
#include "platform/formula/variables.h"
#include "platform/tables/work_areas.h"
#include "platform/values/error.h"

#include <QRegularExpression>

namespace tavelorn {

QString DOKLADPDF(const Unit& unit, const DocumentNumber& document, const QString& report) {
    Cursor header = unit.open(sypohb::table, "doklad");
    if (!header.seek(document))
        return {};
    QString name = safeFileName(printedName(header.record()));
    if (name.isEmpty())
        name = "dokument";
    // The mail shows the file's name; its folder is the run's own and new, so that only this print can have
    // written what is found there. It goes when the program ends, since the mail is sent after this.
    const QString folder = newPrivateFolder();
    const QString path = folder + name + ".pdf";
    {
        const Scope lent{{"_PDF_JMENO_SOUBORU", path}};
        TISK_DOKLADU(unit, document, report, "UC", true);
    }
    if (!fileExists(path)) {
        removePrivateFolder(folder);
        throw Error(QString("Doklad %1 se nepodařilo vytisknout do PDF sestavou %2.")
                        .arg(document.text().trimmed(), report.trimmed()));
    }
    return path;
}

void ADRESAPRIJEMCE(const Unit& unit, const QString& alias) {
    Cursor* rows = workAreas::find(alias);
    if (!rows)
        return;
    const Field<QString> addresses("EMAILKONT");
    const Field<Decimal> ticked("EMAILVYB");
    for (bool more = rows->top(); more; more = rows->next()) {
        if (!rows->record()[addresses].isEmpty())
            continue;
        const std::optional<Value> found = recipientAddress(unit, rows->record());
        const QString address = found && found->is(ValueType::Text) ? found->text().trimmed() : QString();
        if (!address.isEmpty())
            rows->update({{addresses, address}, {ticked, 1}});
    }
}

void ROZESLIDOKLADY(const QString& report, const QString& view) {
    const std::shared_ptr<Window> list = Window::named(session().gaktobj);
    const std::optional<Value> alias = list ? list->member("aktdoali") : std::nullopt;
    if (!alias || !alias->is(ValueType::Text) || alias->text().isEmpty())
        throw Error("Doklady k rozeslání se vybírají v seznamu dokladů.");
    // The code goes into a formula's text, so it must be a code and nothing else.
    static const QRegularExpression code("^[A-Za-z0-9_]{1,10}$");
    if (!code.match(report.trimmed()).hasMatch())
        throw Error(QString("„%1“ není kód sestavy.").arg(report));
    const QString number = "IIF(cislodokl > 0, ALLTRIM(STR(cislodokl, 10)), ALLTRIM(doklad))";
    const QString subject = "IIF(EMPTY(_ef_predmet), \"Doklad \", _ef_predmet + \", \") + " + number;
    const QString body =
        "IIF(EMPTY(_ef_zprava), \"Dobrý den,\" + CHR(13) + CHR(10) + \"v příloze posíláme \" + "
        "\"doklady:\", _ef_zprava) + CHR(13) + CHR(10) + " +
        number;
    const QString attachments = QString("_ef_priloha + IIF(EMPTY(_ef_priloha), \"\", \";\") + "
                                        "DOKLADPDF(doklad, \"%1\")")
                                    .arg(report.trimmed());
    SESTEF(alias->text(), QString(), view, subject, body, attachments, false, false, QString(), QString(),
           "ADRESAPRIJEMCE(_EF_CURSOR)");
}

} // namespace tavelorn
