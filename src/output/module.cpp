/*
 * Binds the names that formulas and layouts use to print windows, mail windows and C++ routines,
 * once for printing and once for mail. Where a routine's own signature does not suit a formula, a
 * lambda stands between: it fills in omitted arguments, turns a language code into a Language, or
 * supplies a result. The VAT routines share the variable dphrekap: DPHREKAPSTR publishes it, the
 * layout can read it while it prints, and DPHREKAPEND releases it.
 */
#include "output/module.h"

#include "core/context/unit.h"
#include "output/generator/report_generator.h"
#include "output/generator/result_window.h"
#include "output/generator/statistics_window.h"
#include "output/mail/bulk_mail_window.h"
#include "output/mail/document_mailing.h"
#include "output/mail/folder_mail_window.h"
#include "output/mail/mail_client_window.h"
#include "output/mail/mail_compose_window.h"
#include "output/mail/mail_routines.h"
#include "output/mail/mail_window.h"
#include "output/manager/print_manager.h"
#include "output/older/older_print_manager.h"
#include "output/printfunctions/amounts_in_words.h"
#include "output/printfunctions/last_page.h"
#include "output/printfunctions/user_name.h"
#include "output/printfunctions/vat_recapitulation.h"
#include "output/saving/output_saving.h"
#include "output/summaries/summary_definition.h"
#include "output/summaries/summary_window.h"
#include "output/writers/banded_files.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {

namespace {

// Omitted, empty or unknown codes all fall to Czech; " sk " is trimmed and capitalised to "SK" and
// gives Slovak.
Language languageOf(const std::optional<QString>& language) {
    return language && language->trimmed().toUpper() == u"SK" ? Language::Slovak : Language::Czech;
}

} // namespace

void registerOutput(Registry& names) {
    // The older manager shows its switch button while the registry has the class tisk8, and opens
    // it by this name with four texts and a logical, so the name and the argument types must stay
    // in step with tisk::whenClosed.
    names.window<tisk8, QString, QString, QString, QString, bool>("tisk8");
    names.window<tisk, QString, QString, QString>("tisk");
    // A formula may give the layout alone, and the other arguments then become empty texts. The
    // result is a constant true, so a formula cannot tell from it whether a file was written.
    names.routine("rtftisk", [](QString layout, std::optional<QString> scope, std::optional<QString> file) {
        rtftisk(layout, scope.value_or(""), file.value_or(""));
        return true;
    });
    names.routine("htmltisk", [](QString layout, std::optional<QString> scope, std::optional<QString> file,
                                 std::optional<Value> plain) {
        // An omitted last argument goes on as an empty text, not as a logical false.
        htmltisk(layout, scope.value_or(""), file.value_or(""), plain.value_or(Value("")));
        return true;
    });
    names.window<mainexport, QString, QString, QString, QString>("mainexport");
    names.window<gensest, QString, QString, QString, QString>("gensest");
    names.window<zobrsest, QString, QString, QString, QString, bool>("zobrsest");
    names.window<zobrsestdet, QString, QString, QString, QString>("zobrsestdet");
    names.window<statsest, Decimal>("statsest");
    names.window<SummaryDefinition, QString, QString, QString, QString, QString, QString, QString, QString>(
        "sestsouhrn");
    names.window<zobrsouhrn>("zobrsouhrn");
    names.routine("SlovCast", &SlovCast);
    names.routine("CZSlovCast", &CZSlovCast);
    // Without the second argument the amount is taken with euro set to false.
    names.routine("SKSlovCast", [](Decimal amount, std::optional<bool> euro) {
        return SKSlovCast(amount, euro.value_or(false));
    });
    names.routine("TranslJ", [](int digit, std::optional<QString> language) {
        return TranslJ(digit, languageOf(language));
    });
    names.routine("TranslD", [](int digit, std::optional<QString> language) {
        return TranslD(digit, languageOf(language));
    });
    names.routine("TranslS", [](int hundreds, int tens, int units, std::optional<QString> language) {
        return TranslS(hundreds, tens, units, languageOf(language));
    });
    names.routine("CZSLOVMESIC", &CZSLOVMESIC);
    names.routine("JMENOUZIVATELE", &JMENOUZIVATELE);
    names.routine("Poslstr", &Poslstr);
    names.routine("PoslDostr", &PoslDostr);
    // A layout calls it from a field of its last band, which then prints nothing.
    names.routine("Poslednistrana", [] {
        Poslednistrana();
        return QString();
    });
    // A layout calls it as a band's condition, with no argument, or inside a field, with the document.
    names.routine("DPHREKAPSTR", [](std::optional<QString> document) -> Value {
        // This has to be read before the document is filled in below; afterwards a band's
        // condition would look like a field and get an empty text instead of true.
        const bool inField = document.has_value();
        if (!document) {
            // Called as a condition, it takes the document from the field doklad on the current
            // row of the selected table; with no table selected the number is empty.
            const QString alias = workAreas::selected();
            document = alias.isEmpty() ? QString() : workAreas::get(alias).record().value("doklad").text();
        }
        // The variable outlives this call, so that later bands and fields can read it until
        // DPHREKAPEND releases it.
        variables::publish({"dphrekap", Value(DPHREKAP(Unit::current(), DocumentNumber(*document)))});
        // The empty text keeps the field blank, while true lets the band print.
        return inField ? Value("") : Value(true);
    });
    // A layout asks it of the current item of the table under the alias.
    names.routine("ZAOKRPOL", [](const QString& alias) {
        const Cursor* items = workAreas::find(alias.trimmed());
        // An alias with no open table, or a table at its end, gives false before any row is read.
        return items && !items->atEnd() && roundsOutsideVat(Unit::current(), items->record());
    });
    // A layout calls it from a field, which then prints nothing.
    names.routine("DPHREKAPEND", [] {
        variables::release("dphrekap");
        return QString();
    });
    // The result goes into the caller's own variable, so dphrekap is not touched and needs no
    // release.
    names.routine("soup_dph", [](const QString& document, Value& into) {
        into = Value(DPHREKAP(Unit::current(), DocumentNumber(document)));
    });
}

void registerMail(Registry& names) {
    names.window<email, QString, QString, QString, QString, QString, bool, bool, bool, QString>("email");
    names.window<email1, QString, QString, QString, QString>("email1");
    names.window<eposta, QString, QString, bool, QString, QString>("eposta");
    names.window<emailklient, bool, bool>("emailklient");
    // The older print manager looks for this name in the registry: without it the e-mail check box
    // is hidden and its RTF and HTML files are not mailed.
    names.routine("sendform", &sendform);
    names.routine("EMAILADR", &EMAILADR);
    names.routine("TVOREMAIL", &TVOREMAIL);
    // Formulas know the routine as dokemail; renaming writeMailTo leaves them working, renaming
    // the text does not.
    names.routine("dokemail", &writeMailTo);
    names.routine("SESTEF", &SESTEF);
    names.routine("DOKLADPDF", inCurrentUnit(&DOKLADPDF));
    names.routine("ADRESAPRIJEMCE", inCurrentUnit(&ADRESAPRIJEMCE));
    names.routine("ROZESLIDOKLADY", &ROZESLIDOKLADY);
}

} // namespace tavelorn
