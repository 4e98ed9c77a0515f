/*
 * Turns an ad position or kind into a fixed lower-case word. The switches have no default case, so
 * a compiler that warns about unhandled enumerators can point out a newly added one.
 */
#include "services/adnet/Types.h"

namespace adnet {

const char* ToString(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return "top";
        case AdPosition::Bottom:
            return "bottom";
        case AdPosition::TopLeft:
            return "top-left";
        case AdPosition::TopRight:
            return "top-right";
        case AdPosition::BottomLeft:
            return "bottom-left";
        case AdPosition::BottomRight:
            return "bottom-right";
        case AdPosition::Center:
            return "center";
    }
    // Reached only by a value outside the enumerators, such as a cast integer; the caller still
    // gets a valid string.
    return "?";
}

const char* ToString(AdKind kind) {
    switch (kind) {
        case AdKind::None:
            return "none";
        case AdKind::Banner:
            return "banner";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
    }
    return "?";
}

}  // namespace adnet
