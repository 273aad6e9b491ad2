#pragma once
// What the player did with a pop-up: the button pressed, or CLOSED when the
// dialog went away otherwise (a tap beside it, the back key).

namespace pd {

enum class PopupResult { Ok, Yes, No, Rated, Remind, Declined, Closed };

// "OK", "YES", ... for logs and the state printer.
const char* popupResultName(PopupResult result);

}  // namespace pd
