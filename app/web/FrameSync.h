#pragma once
// For measuring: WebGL only queues drawing for the browser's GPU process, so
// a frame's time says little until the frame waits for its pictures to be
// drawn. With this on (the page's frame-times option), every swap waits.

namespace pd {

void setWaitForEachFrame(bool on);

}  // namespace pd
