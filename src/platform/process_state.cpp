#include "platform/process_state.h"

#include "platform/events.h"
#include "platform/image_file.h"

namespace platform {

// Finishes pictures still loading or decoding, turns both speed-ups back on, then drops queued
// input and the pointer's kept place.
void reset_process_state() {
    finish_loading_images();
    wait_for_decoding();
    use_text_cache(true);
    use_frame_reuse(true);
    discard_queued_events();
    forget_pointer_place();
}

}  // namespace platform
