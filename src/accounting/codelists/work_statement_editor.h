#pragma once

#include "codelists/editors/baseedit.h"

namespace tavelorn {

/// The editor of a technician's daily work statement (`syvykaed`): the day, the reason, the working time and
/// overtime, service duty and the cost centre, one statement a day and cost centre.
class syvykaed : public baseedit {
public:
    explicit syvykaed(const EditorCall& call);

private:
    Layout fields() override;
    /// A new statement is the user's own cost centre's.
    void initform() override;
};

} // namespace tavelorn
