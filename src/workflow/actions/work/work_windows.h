#pragma once

#include "ui/windows/mainform.h"
#include "workflow/actions/work/work_done.h"

namespace tavelorn {

/// "Definice provedené práce": the work done on a document, as a work item with an amount. Without a
/// document it asks once for what a bulk change spreads over its documents.
class workwindow : public mainform {
public:
    /// Shows the window and waits: true when saved. Nothing when it did not open: refused, or the given work
    /// was recorded at once. `stMnoz` is the bulk quantity that a window without a document spreads over.
    static std::optional<bool> vratvykon(WorkMeasure measure, const DocumentNumber& doklad,
                                         const QString& state, const QString& vykon, const Decimal& amount,
                                         const Decimal& stMnoz = 0);

    workwindow(WorkMeasure measure, const DocumentNumber& doklad, const QString& state, const QString& vykon,
               const Decimal& amount);

    /// "Uložit".
    void save();

    Decimal stMnoz;

private:
    Layout layout() override;
    bool init() override;
    /// Whether the document's state lets work be recorded.
    bool stateAllows(const Unit& unit);
    /// The work-item list of the document's stock set, or of the current one without a document.
    Cursor workItems() const;
    /// The look-up takes no more than a code of the list can hold.
    void fitCodeToList();
    std::optional<Record> workItem(const QString& code) const;
    /// Shows what is known of the chosen work item, and what the document has of it already.
    void takeWorkItem();

    WorkMeasure measure_;
    DocumentNumber doklad_;
    QString state_;
    QString vykon_;
    Decimal amount_;
    QString popis_, mjedn_, mena_;
    std::optional<Unit> unit_;
    Record header_;
};

/// The quantity form.
class vyksvykon : public workwindow {
public:
    vyksvykon(const DocumentNumber& doklad, const QString& state, const QString& vykon, const Decimal& amount)
        : workwindow(WorkMeasure::Quantity, doklad, state, vykon, amount) {}
};

/// The lump-price form.
class vycnvykon : public workwindow {
public:
    vycnvykon(const DocumentNumber& doklad, const QString& state, const QString& vykon, const Decimal& amount)
        : workwindow(WorkMeasure::Price, doklad, state, vykon, amount) {}
};

} // namespace tavelorn
