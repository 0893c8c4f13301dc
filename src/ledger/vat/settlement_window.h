#pragma once

#include "core/context/unit.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

/// "Hlášení DPH": settles the VAT of a period into a new accounting document of a unit of the module it is
/// opened with ("Nové hlášení"), and undoes or prints a settlement document ("Staré hlášení"). Modal.
class odvoddph : public mainform {
public:
    /// `module` is that of the accounting documents that the settlement is written into (`udmodul`).
    explicit odvoddph(const QString& module);

    /// Settles the period into the document in the document field (`hlasdph`).
    void hlasdph();
    /// Undoes the settlement of the document in the document field (`zrusdph`).
    void zrusdph();

private:
    Layout layout() override;
    bool init() override;

    /// Applies the mode of the option group.
    void applyMode();
    void odvod();
    void tisk();
    /// The settlement day moves the end of the period; the end asks whether it moves the settlement day.
    bool leaveSettlementDay();
    bool leavePeriodEnd();

    bool isNew() const { return typ == 1; }
    /// The chosen unit of accounting documents, when it exists.
    std::optional<Unit> targetUnit() const;
    /// The header of the document in the document field, in the target unit.
    std::optional<Record> chosenHeader() const;
    Cursor settlementDocuments() const;

    QString udmodul;
    QString udjednno;
    Date dphdat, datumod, datumdo;
    QString ucetno;
    QString uddoklad;
    int typ = 1;
    /// The VAT accounts of the current accounting set (`cislauctu`).
    QStringList cislauctu;
};

} // namespace tavelorn
