/*
 * Creates the labels and bars in the constructor, so they can be set by reference, and layout()
 * only stacks them.
 */
#include "ui/windows/closing_progress.h"

namespace tavelorn {

uztepl::uztepl()
    : akce(label("").named("akce").width(56)), stavakce(make<ProgressBar>().named("stavakce")),
      stav(label("").named("stav")), prubeh(make<ProgressBar>().named("prubeh")) {
    setKind(WindowKind::Tool);
    setClosable(false);
}

Layout uztepl::layout() {
    return Column{akce, stavakce, stav, prubeh};
}

} // namespace tavelorn
