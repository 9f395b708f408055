#pragma once

// What the program keeps for the whole process rather than in the App. Each is made at its first
// use and never destroyed (decoding threads and kept images may outlive main's objects); none
// changes a pixel, which the on/off tests prove. reset_process_state puts them back as a new
// process has them; every test starts with it.
//
// | Object                      | File               | Who may touch it                          |
// |-----------------------------|--------------------|-------------------------------------------|
// | frame recorder, shown frame | frame_recorder.cpp | every frame (drawing and presenting)      |
// | text cache                  | text.cpp           | every frame (every text drawn)            |
// | font files by family        | font.cpp           | whoever makes a control or screen: start- |
// | opened fonts by family/size | font.cpp           | up, and frames that remake controls       |
// | font files' bytes           | font.cpp           | the same (read once, kept with the fonts) |
// | fontconfig's start thread   | font.cpp           | start-up only (joined at the first font)  |
// | picture preloader           | image_file.cpp     | start-up, and the end of the first frame  |
// | pictures put off (pending)  | image_file.cpp     | start-up, and the end of the first frame  |
// | pictures held while shown   | image_file.cpp     | the frames that draw them, and the start  |
// |                             |                    | of every frame, which lets the others go  |
// | manual clock                | clock.cpp          | tests and benchmarks only; a frame reads  |
// |                             |                    | it through wall_time while one exists     |
// | input queued from the page  | events.cpp         | the page's requests before a frame, and   |
// |                             |                    | that frame's fetch of its events          |
// | the resting pointer's place | events.cpp         | a window's new size, and every reading of |
// |                             |                    | the pointer until it moves                |
//
// Only the main thread touches any of them, except the preloader's slots, which its own decoding
// threads share under its lock.
namespace platform {

// Text caching and frame reuse back on and empty, no input queued, no pointer's place kept, and no
// picture left decoding or put off. The fonts stay open: they are keyed by everything that shapes
// their pixels. A manual clock goes with its owner, so none is left for the next test.
void reset_process_state();

// The on/off switches of the two invisible speed-ups, so that tests and the fuzzer can prove
// that they change no pixel. Switching empties what was kept.
// Text images of unchanged strings made once and handed out again while nobody drew on them.
void use_text_cache(bool enabled);
// A frame that repeats the one shown is not drawn again; off, frames are still recorded, and
// each is drawn whole.
void use_frame_reuse(bool enabled);

}  // namespace platform
