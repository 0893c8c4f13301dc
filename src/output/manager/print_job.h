#pragma once

#include "platform/report/pages.h"

#include <QStringList>

namespace tavelorn {

class Formula;

/// What one print of the print manager renders: the layouts of a variant's chain, over the rows of an alias.
struct PrintJob {
    QStringList layouts; ///< codes of the folder of layouts, printed one after another
    bool labels = false; ///< label layouts (.LBX), else report layouts (.FRX)
    QString alias;
    QString condition; ///< with or without a leading FOR
    /// A label sheet is started at this label, those before it left empty.
    int firstLabel = 1;
    /// Print the newer manager's copies of the layouts, whose number and text fields are a little wider than
    /// drawn; the older manager prints the layouts as they are.
    bool widenedFields = false;
    /// Meet each band's objects by their bottom edge, then their left edge, as an RTF file gathers its lines
    /// from them; otherwise in the order of the layout's rows.
    bool byBottomEdge = false;

    QString layoutFile(const QString& code) const;
};

/// Clears the printer driver's own settings (`tag`, `tag2` of the settings row) in the job's stored layouts:
/// they belong to the workstation whose driver saved them and would be misread by another one's. The
/// printer record beside them stays. A layout that is missing is passed over.
void forgetDriverSettings(const PrintJob& job);

/// The condition without its FOR; an empty one holds for every row.
Formula printCondition(const QString& condition);

/// Renders the layouts into one document whose page numbers run on from one layout to the next. Throws
/// report::LayoutError, also for a layout whose file is missing.
report::Document renderJob(const PrintJob& job);

/// Writes the rows that the job prints as XML, without the layouts.
void writeJobXml(const PrintJob& job, const QString& path);

} // namespace tavelorn
