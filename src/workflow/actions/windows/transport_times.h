#pragma once

#include "platform/storage/rows.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

/// How late an actual time is against the planned one, in seconds; nothing while either is missing or not a
/// time.
std::optional<qint64> delayOf(const QString& actual, const QString& planned);

/// "1:30" for an hour and a half either way; seconds are not shown.
QString hoursAndMinutes(qint64 seconds);

/// `stitcas`: the loading ("N") or unloading ("V") of a transport document, recorded when its state is
/// finished: the actual time of the step's work item against the planned one, the reason of a delay, a note
/// and, for an unloading, the rating of the transport.
class stitcas : public mainform {
public:
    /// Shows the window and waits: true when the user saved. Nothing when there is no such document.
    static std::optional<bool> vratvyst(const DocumentNumber& doklad, const QString& type, bool readOnly);

    stitcas(const DocumentNumber& doklad, const QString& type, bool readOnly);

    /// "Uložit": a late step needs its reason.
    void save();

private:
    Layout layout() override;
    bool init() override;
    /// The values of a property of the serviced devices' code list, for the two lists.
    Items propertyValues(const QString& property) const;
    bool late() const;
    /// A delay stands out in bold.
    void markDelay();

    DocumentNumber doklad_;
    QString typ_;
    bool readOnly_;
    QString popis_;
    QString cas_, cas1_, pricina_, znamka_;
    /// The work item of the step, when the document has one.
    std::optional<RecordNumber> work_;
};

} // namespace tavelorn
