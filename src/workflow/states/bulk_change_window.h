#pragma once

#include "core/context/unit.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

class vyberdokl;

/// The bulk state change (`zmenstavy`, "Hromadná změna stavu"): criteria that choose documents of the current
/// unit, which "Změnit" hands to the chooser `vyberdokl`. Its action type is empty for the change of states;
/// "VYDEJKOMP" and "PRIJMIVYR" name the releases of a production order's items.
class zmenstavy : public mainform {
public:
    zmenstavy(const QString& name, const QString& actionType);

    /// The documents that the ticked criteria choose (`vratforpodm`).
    std::function<bool(const Record& header)> vratforpodm() const;
    /// "Změnit": a new chooser of the documents chosen.
    void zmenit();

    const QString modul, jednno;
    const QString TypAkce;

    bool poId = false, poCisle = false, poDatu = false, poStavu = false, poPartnerovi = false,
         poVcisle = false;
    QString odid, doid, aktstav, prkod, vcislo;
    int odcisla = 0, docisla = 0;
    Date oddata, dodata;

private:
    Layout layout() override;
    bool init() override;
    void whenActivated(bool firstTime) override;

    std::optional<Unit> unit_;
};

} // namespace tavelorn
