#pragma once

#include "ui/windows/mainform.h"

namespace tavelorn {

/// `qvt01` "Specifikace použitého materiálu": what material taken without a batch text is presumed to be. It
/// asks the grade (of rod, or of any kind under the setting JEJAKOST of VY), the finish, the annealing and,
/// but for rod, the winding, and closes only by "Pokračovat" with the text of dialogText() as its result.
/// It reads the code lists of the shared-tables folder and writes nothing.
class qvt01 : public mainform {
public:
    /// `code` is the material's stock code or kind letter; a code beginning with an upper-case "V" is rod.
    explicit qvt01(const QString& code = {});

    /// Shows the dialog and gives the text once the user goes on (`vratprovedeni`).
    QString vratprovedeni();

private:
    Layout layout() override;
    bool canClose() override { return finished_; }
    void proceed();
    bool isRod() const { return code_.startsWith(u'V'); }
    bool asksGrade() const;

    QString code_;
    QString jakost_, provedeni_, navin_;
    bool zihani_ = false;
    bool finished_ = false;
};

} // namespace tavelorn
