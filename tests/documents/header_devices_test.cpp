/*
 * Drives the serial-number field of a document header on a window, together with the device
 * lookups behind it, against a device list of one row. The fixture inserts that row and registers
 * a recorder in place of the object that offers the list. typed() then opens the window on first
 * use, changes the field and tries to move the focus on. The result of that step tells whether the
 * entry was taken, the document's header shows what was filled in, and the recorded arguments show
 * whether the list was offered and with what filter.
 */
#include "documents/fields/header/number_controls.h"
#include "documents/fields/header/numbers.h"
#include "handles/szcisl.h"
#include "header_test_support.h"
#include "platform/forms/forms.h"
#include "platform/formula/registry.h"
#include "ui/windows/mainform.h"

namespace tavelorn {
namespace {

/// The header of a service document on a window of its own.
class DeviceHeaderWindow : public mainform, public DocumentHolder {
public:
    explicit DeviceHeaderWindow(EditedDocument& doc) : mainform("Servisní zásah", "SZ0100000000"), doc_(doc) {
        doc_.windowName = "SZ0100000000";
    }
    EditedDocument& document() override { return doc_; }

private:
    Layout layout() override {
        return Form{{"Výrobní číslo", field<dokvcislo>(doc_.header(), sypohb::vcislo)},
                    {"Popis", field(doc_.header(), sypohb::popis)}};
    }

    EditedDocument& doc_;
};

/// A service unit whose device list knows one coffee machine of partner ALFA.
class HeaderDevices : public HeaderTest {
protected:
    HeaderDevices() {
        session().setCurrentUnit("SZ", "01");
        books.unit("SZ")
            .open(szcisl::table)
            .insert({{szcisl::vcislo, "KV-100"},
                     {szcisl::kod, "A1"},
                     {szcisl::popis, "Kávovar"},
                     {szcisl::vyrobil, "Espresso a.s."},
                     {szcisl::doklno, "FP 12/2025"},
                     {szcisl::prodal, "Káva s.r.o."},
                     {szcisl::prkod, "ALFA"}});
        // The arguments are copied because a span only views the caller's values, and the tests
        // read them after the call has returned. The lambda holds this, so it may run only while
        // the fixture lives.
        registry().objectClass("szcisl", [this](std::span<Value> arguments) {
            offered.assign(arguments.begin(), arguments.end());
            return Value(false);
        });
    }
    // A test that never calls typed() has no window, hence the check. Closing happens while doc
    // still exists, which matters because the window keeps a reference to it.
    ~HeaderDevices() override {
        if (window)
            window->close();
    }

    /// Types the number into the window's field and leaves it.
    bool typed(const QString& number) {
        if (!window) {
            window = Window::create<DeviceHeaderWindow>(doc);
            window->show();
        }
        // Emptied on each call, so that offered speaks of this entry alone and not of an earlier
        // refusal.
        offered.clear();
        window->control("vcislo").setFocus();
        window->control("vcislo").change(number);
        return window->focus().step();
    }

    EditedDocument doc = newDocument("SZ");
    std::shared_ptr<DeviceHeaderWindow> window;
    std::vector<Value> offered;
};

TEST_F(HeaderDevices, AListedDeviceFillsTheHeader) {
    ASSERT_TRUE(typed("KV-100"));
    const Record& header = doc.header();
    EXPECT_EQ(header[sypohb::kodsest], "A1");
    EXPECT_EQ(header[sypohb::popsest], "Kávovar");
    EXPECT_EQ(header[sypohb::donazev], "Espresso a.s.");
    EXPECT_EQ(header[sypohb::doklno], "FP 12/2025");
    EXPECT_EQ(header[sypohb::znazev], "Káva s.r.o.");
    EXPECT_EQ(header[sypohb::prkod], "ALFA");
    EXPECT_TRUE(offered.empty());
}

TEST_F(HeaderDevices, UnderTheRightsADeviceMustBeListedOrGiven) {
    EXPECT_TRUE(typed("KV-999")) << "an unlisted device is taken";
    EXPECT_TRUE(typed(""));

    // The window is already open from the calls above, and the same number that was just taken is
    // now refused. The field therefore reads the setting when it is left, not when it is built.
    firm.set("JENZCISL", true, {"SZ"});
    EXPECT_FALSE(typed("KV-999"));
    ASSERT_FALSE(offered.empty()) << "the device list is offered";
    EXPECT_EQ(offered[1].text(), session().gpathf + "SZCISL01.dbf");
    EXPECT_EQ(offered[5].text(), "Číselník servisovaných zařízení");
    EXPECT_TRUE(typed("")) << "no device is still allowed";

    firm.set("NUTNESC", true, {"SZ"});
    doc.header().set(sypohb::prkod, "ALFA");
    EXPECT_FALSE(typed(""));
    // The filter is an expression, not a value: it names the partner field through
    // doc_.windowName, which the window's constructor set to SZ0100000000.
    EXPECT_EQ(offered[4].text(), "PRKOD=SZ0100000000.dokldata.prkod") << "only the partner's devices";
}

TEST_F(HeaderDevices, TheDeviceListMayBeAnotherUnits) {
    EXPECT_EQ(deviceList(doc).first, "SZCISL");
    EXPECT_EQ(deviceList(doc).second, "01");
    firm.set("CISLJEDN", QString("02"), {"SZ"});
    EXPECT_EQ(deviceList(doc).second, "02");
    EXPECT_FALSE(findDevice(doc, "KV-100")) << "the firm has no such list";

    // The setting 02 for SZ is still in force here. Finding KV-100 in list 01 shows that the
    // settings are read under the document's own module, FV.
    EditedDocument invoice = newDocument("FV");
    firm.set("CISLJEDN", QString("01"), {"FV"});
    firm.set("CISLMODUL", QString("SZ"), {"FV"});
    EXPECT_TRUE(findDevice(invoice, "KV-100")) << "another module may share the service unit's list";
}

} // namespace
} // namespace tavelorn
