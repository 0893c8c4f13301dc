/*
 * Copies a record from the active window into the session's globveta and pastes it into another
 * window's record. The active window is looked up anew by the name in gaktobj on each call. What
 * is stored is a CopiedRecord, which formulas can read but not change, and pasting accepts no
 * other kind of object.
 */
#include "ui/menus/record_clipboard.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "platform/tables/cursor.h"
#include "ui/windows/mainform.h"

namespace tavelorn {
namespace {

/// What belongs to the stored row and not to its content.
const QStringList neverPasted{"NRREC", "AJMENO", "ZADAVAL", "DATZADA", "OPRAVIL", "DATOPRA"};

/// It follows the edits in the window that it came from, while that is open.
class CopiedRecord : public Object {
public:
    explicit CopiedRecord(Record record, std::weak_ptr<FirmWindow> origin = {})
        : record_(std::move(record)), origin_(std::move(origin)) {}

    // Refreshes the copy from the window it came from, so edits made after copying are pasted too.
    // Once that window is closed, the state of the last refresh stays. The weak pointer keeps the
    // clipboard from holding the window alive.
    Record& record() {
        const auto window = origin_.lock();
        if (window && !window->isClosed() && window->datovyobjekt.record)
            record_ = *window->datovyobjekt.record;
        return record_;
    }

    std::optional<Value> member(const QString& name) override { return RecordObject(record()).member(name); }
    bool setMember(const QString&, const Value&) override { return false; }
    bool hasMethod(const QString&) override { return false; }
    Value callMethod(const QString&, std::span<Value>) override { return {}; }

private:
    Record record_;
    std::weak_ptr<FirmWindow> origin_;
};

std::shared_ptr<FirmWindow> activeSet() {
    return Window::named<FirmWindow>(session().gaktobj);
}

// The pointer is not owned and is valid only while globveta holds the object.
CopiedRecord* copied() {
    const Value& globveta = session().globveta;
    return globveta.is(ValueType::Object) ? dynamic_cast<CopiedRecord*>(globveta.object()) : nullptr;
}

} // namespace

void NACTIDBVETU() {
    const auto window = activeSet();
    if (!window)
        return;
    const DataObject& data = window->datovyobjekt;
    // A record being edited takes precedence over the current row. A row copy gets no origin and
    // stays as it was; at the end of the table, globveta keeps its former value.
    if (data.record)
        session().globveta = Value(std::make_shared<CopiedRecord>(*data.record, window));
    else if (const Cursor* row = data.row ? data.row() : nullptr; row && !row->atEnd())
        session().globveta = Value(std::make_shared<CopiedRecord>(row->record()));
}

void NAPLNDBVETU() {
    const auto window = activeSet();
    if (!window || !window->datovyobjekt.record || window->isReadOnly() || !copied())
        return;
    const DataObject& data = window->datovyobjekt;
    // The key fields are kept as well, unless the user has the KOPYKLIC right.
    const QStringList kept =
        neverPasted + data.kept + (Ispris("KOPYKLIC", {"SY"}) ? QStringList() : data.klic);

    Record filled = *data.record;
    filled.copyFrom(copied()->record());
    // The old values are still in data.record, because the paste is prepared in a separate copy.
    for (const QString& field : kept) {
        if (filled.has(field))
            filled.setValue(field, data.record->value(field));
    }
    window->run([&] {
        *data.record = filled;
        if (data.pasted)
            data.pasted(copied()->record());
    });
}

bool PRISDBVETU() {
    const auto window = activeSet();
    // A window with only a row counts too, though it can be copied from and not pasted into.
    return window && (window->datovyobjekt.record || window->datovyobjekt.row);
}

} // namespace tavelorn
