/*
 * Translates SDL key codes into the Windows virtual-key values the rest of the game compares
 * against (VK_ESCAPE, VK_SPACE and the like); any key it does not list becomes 0.
 */
#include <SDL.h>

#include "platform/sdl/sdl_backend.h"

namespace kv {

WParam VirtualKeyFromSdl(int key) {
    // SDL letter codes are the lowercase characters, and the result is the uppercase one: SDLK_c
    // gives 'A' + 2, that is 'C'.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<WParam>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<WParam>('0' + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + static_cast<WParam>(key - SDLK_F1);
    // Keypad 1 to 9 run on from 97, as keypad 0 gives 96: keypad 5 gives 97 + 4 = 101.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 97 + static_cast<WParam>(key - SDLK_KP_1);
    switch (key) {
        case SDLK_KP_0:
            return 96;
        case SDLK_BACKSPACE:
            return VK_BACK;
        case SDLK_TAB:
            return VK_TAB;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return VK_RETURN;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return VK_SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return VK_CONTROL;
        // Both Alt keys, like both Shift and both Control keys, give one shared value, so callers
        // cannot tell left from right.
        case SDLK_LALT:
        case SDLK_RALT:
            return 18;
        case SDLK_PAUSE:
            return VK_PAUSE;
        case SDLK_ESCAPE:
            return VK_ESCAPE;
        case SDLK_SPACE:
            return VK_SPACE;
        case SDLK_PAGEUP:
            return VK_PRIOR;
        case SDLK_PAGEDOWN:
            return VK_NEXT;
        case SDLK_END:
            return VK_END;
        case SDLK_HOME:
            return VK_HOME;
        case SDLK_LEFT:
            return VK_LEFT;
        case SDLK_UP:
            return VK_UP;
        case SDLK_RIGHT:
            return VK_RIGHT;
        case SDLK_DOWN:
            return VK_DOWN;
        case SDLK_INSERT:
            return VK_INSERT;
        case SDLK_DELETE:
            return VK_DELETE;
        case SDLK_KP_PLUS:
            return 107;
        case SDLK_KP_MINUS:
            return 109;
        case SDLK_PLUS:
            return 187;
        case SDLK_MINUS:
            return 189;
        default:
            return 0;
    }
}

}  // namespace kv
