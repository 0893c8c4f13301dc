#pragma once

#include "codelists/lists/sycisl.h"

namespace tavelorn {

/// The list `obprtn` of the partners of one partner unit, found by code, company number, role and name, and
/// picked from by the partner fields of documents.
class PartnerList : public sycisl {
public:
    explicit PartnerList(const ListCall& call);

    /// The partner unit shown.
    QString obno;

    // The filter panel
    bool bykodu = false;
    QString kod;
    bool byico = false;
    QString ico;
    bool odberatel = false;
    bool dodavatel = false;
    QString nazev;

private:
    Layout layout() override;
    Layout searchBar() override;
    Formula condition() const override;
    bool init() override;
    void whenActivated(bool firstTime) override;

    void vloz() override;
    void dokledit() override;
    void zrus() override;

    /// The unit that the caller's filter names, or the current partner unit; a name that the filter takes
    /// the unit from is bound in `callerFilter_`, since what a caller lends is gone when the query runs
    /// again.
    QString unitOfFilter();
    Formula callerFilter_;
    /// Ticks the role that the calling document trades in.
    void presetRole();
};

} // namespace tavelorn
