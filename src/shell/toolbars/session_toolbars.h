#pragma once

#include "ui/grids/search.h"

#include <memory>
#include <vector>

namespace tavelorn {

class mainappl;
class toolspr;
class Window;

/// The toolbars and tool windows of one login, as members of the application object. The login makes them,
/// hidden, once the firm is open and the units are set; the logout destroys them before it closes the firm.
class SessionToolbars {
public:
    explicit SessionToolbars(mainappl& application);
    SessionToolbars(const SessionToolbars&) = delete;
    SessionToolbars& operator=(const SessionToolbars&) = delete;
    ~SessionToolbars();

    /// Follows each build of the menu bar. A run with a single menu has no module toolbar.
    void show(bool singleMenu);

private:
    hledej hledani_;
    std::shared_ptr<toolspr> syspanely_;
    std::shared_ptr<Window> sysmodultool_;
    std::vector<std::shared_ptr<Window>> windows_;
};

} // namespace tavelorn
