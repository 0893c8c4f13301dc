#pragma once

#include "core/context/unit.h"
#include "maintenance/closing/checklist.h"
#include "platform/values/date.h"
#include "platform/values/decimal.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

/// The closing of the period: the closing date and the folder of the next period, the groups of the
/// carry-over to run and the accounts they need. The first group makes the next firm, once; the others may be
/// run again, after corrections in the closed period. Only for whoever holds the firm in exclusive mode.
class syuzav : public mainform {
public:
    syuzav();

    /// Shows the filter of the checklist for the prefixes; nothing when the checklist has no row under the
    /// first.
    void openFilter(const QString& prefix, const QString& secondPrefix = {});
    void run();

private:
    Layout layout() override;
    bool init() override;

    /// Brings the checklist up to date at each opening.
    void kontrfiltry();
    void fillDefaults();
    /// The closing settings that the next firm keeps in its unit UC, or the open firm's group.
    void evaluateUnit();
    QString openFirmGroup() const;
    bool checksPass();
    void runSteps();
    bool runStep(const QString& caption, const QString& routine, const std::vector<Value>& arguments);
    void leaveFolder();
    bool canEnableGroups() const {
        return hasNext_ || (left_ && !uzdat_.isEmpty() && !uzadr_.trimmed().isEmpty());
    }
    void tickStock();
    /// Tells what the run carried into the next firm, in the groups that it ran.
    void tellCarried(const QStringList& locations) const;
    /// The year's result that the run put on the result account of the next firm's books: a profit above
    /// zero.
    Decimal carriedResult(const Unit& books) const;

    ClosingChecklist uzfiltry_;
    bool hasNext_ = false;
    bool made_ = false; ///< the next firm exists, whether found or made by a run
    bool left_ = false; ///< the user has been through the date or the folder

    Date uzdat_;
    QString uzadr_;
    int pocident_ = 0;
    bool udat_ = false, uobj_ = false, uskl_ = false, uuc_ = false, uhv_ = false, unv_ = false;
    QString ucjedn_, kodp_, ucetrozv_, ucethv_;
    QStringList failed_;
};

} // namespace tavelorn
