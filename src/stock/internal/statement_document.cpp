/*
 * Adapts the internal document to the statement of a machine, with its own caption and header
 * page. After each load the statement number is worked out from the external number into a member
 * that the page shows read-only. The machine can be typed or picked from a list; a typed number
 * that is found passes its device to the header, and then the partner field is validated again.
 */
#include "stock/internal/statement_document.h"

#include "documents/fields/header/description_controls.h"
#include "documents/fields/header/header_field.h"
#include "documents/fields/header/numbers.h"
#include "documents/fields/header/partner_controls.h"
#include "handles/sypohb.h"
#include "ui/launchers/code_lists.h"

namespace tavelorn {

iddoklad05::iddoklad05(const DocumentCall& call) : iddoklad01(call) {}

QString iddoklad05::captionText() const {
    // Without a document the general trade caption is used, passing over the one of `iddoklad01`.
    if (!hasDocument())
        return TradeDocument::captionText();
    const EditedDocument& doc = const_cast<iddoklad05*>(this)->document();
    return "Výkaz automatu : " + (doc.isNew() ? unit().module() + unit().number() : doc.number().text());
}

void iddoklad05::nactinova() {
    // The base class has to load first, since the statement number is read from the loaded header.
    iddoklad01::nactinova();
    showStatement();
}

void iddoklad05::nactidata() {
    iddoklad01::nactidata();
    showStatement();
}

void iddoklad05::showStatement() {
    // A machine's line of a route statement is numbered by its kind and eight digits, the statement times
    // 1000 and the line's sequence.
    const QString line = hasDocument() ? DocumentNumber(record()[sypohb::exdoklad]).text() : QString();
    // Skips four characters, takes eight digits and drops the last three: 00123007 becomes 123007,
    // then 123, shown as 00123. Missing or unreadable digits convert to 0 and show 00000. Eight
    // digits fit an int.
    cislovykazu_ = QString::number(line.mid(4, 8).toInt() / 1000).rightJustified(5, '0');
}

Layout iddoklad05::headerPages() {
    // Governs the rate field, which shows only when the document's currency is not the home one.
    const auto foreign = [this] { return hasDocument() && record()[sypohb::mena] != unit().homeCurrency(); };
    Label& accountCaption = label("Číslo účtu");
    accountCaption.setVisible([this] { return may("KONTUJ"); });
    // The rate is built here as a text box with its own mask, so it also needs its own editing
    // rule.
    Control& rate = field<TextBox>(sypohb::kurzmn).mask("99999999.999");
    rate.setEnabled([this] { return editace(); });
    return Row{
        Form{
            {"\\<Partner", headerControl("prkod", "dokprkod"),
             headerButton<dokprcisl>("cisel").visible([this] { return editace(); })},
            {"Název", headerField("nazev")},
            {"\\<Automat", machineField(),
             button("zarizeni", "...", [this] { pickMachine(); }).visible([this] { return editace(); })},
            {"\\<Tržba",
             field<TextBox>(sypohb::fdevcastka).mask("999999999.99").enabled([this] { return editace(); }),
             "Stav počítadla",
             field<TextBox>(sypohb::vypno).mask("9999999999").enabled([this] { return editace(); })},
            {"Žetony",
             field<TextBox>(sypohb::porident).mask("99999999").enabled([this] { return editace(); }),
             "Opravné impulzy",
             field<TextBox>(sypohb::lident).mask("99999999").enabled([this] { return editace(); })},
            {"Číslo výkazu", field("cislovykazu", cislovykazu_).width(8).readOnly()},
        }
            .stretch(3),
        Form{
            {"S\\<tředisko", headerField("stredisko", "dokstredisko")},
            {"P\\<rojekt", headerField("projekt", "dokprojekt")},
            {"\\<Komentář", Row{headerField("popis").stretch(1),
                                field<dokpopisbut>("popbut").visible([this] { return editace(); })}},
            {"\\<Měna", headerField("mena", "dokmena"), "Kurz vůči účetní měně",
             Layout(rate).visible(foreign)},
            {accountCaption, accountField()},
        }
            .stretch(2),
    };
}

Control& iddoklad05::machineField() {
    Control& serial = field("vcislo").upper().enabled([this] { return editace(); });
    // The handler returns true on every path, so the serial number itself is not refused. Holding
    // the control by reference works because the handler is stored in that same control.
    serial.handlers.valid = [this, &serial] {
        const QString typed = serial.value().text().trimmed();
        // An untouched or empty field skips the search, so merely passing through it does not
        // write the device's data over the header again.
        if (!serial.isModified() || typed.isEmpty())
            return Verdict(true);
        // A number that the list does not know is kept as typed: the machine may not be registered yet.
        const std::optional<Record> device = findDevice(document(), typed);
        // With no device found, the header and the partner stay as they were.
        if (!device)
            return Verdict(true);
        takeDevice(record(), *device);
        // The partner's own check runs after `takeDevice` has had the header, and the refresh
        // comes last so that the window shows the outcome of both.
        if (Control* partner = find("prkod"))
            partner->validate();
        refresh();
        return Verdict(true);
    };
    return serial;
}

void iddoklad05::pickMachine() {
    Control& serial = control("vcislo");
    // The focus moves to the serial number before the list opens, since the list's target is that
    // field's value.
    serial.setFocus();
    const auto [stem, set] = deviceList(document());
    // With no partner in the header the filter is empty and the list is not narrowed by partner.
    // Otherwise it compares PRKOD with the header's field by path: a header path of hl gives
    // PRKOD=hl.prkod. The list starts at the number now in the header.
    GENCISLCLAS("szcisl",
                {.code = stem,
                 .caption = "Číselník servisovaných zařízení",
                 .unit = set,
                 .tag = "VCISLO",
                 .editor = "SZCIED",
                 .filter = record()[sypohb::prkod].isEmpty() ? QString()
                                                             : "PRKOD=" + headerPath(document()) + ".prkod",
                 .target = serial.path() + ".value",
                 .start = record()[sypohb::vcislo]});
}

} // namespace tavelorn
