#include "app/web/web_services.h"

namespace web {

// A page has no quit dialog: it answers "stay" and the game goes on, except where a script run chose
// "quit" to end the run.
void WebServices::showIsQuitDialog() {
    answerQuitDialog(quitAnswer_);
}

}  // namespace web
