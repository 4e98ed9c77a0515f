/*
 * Builds the single shared instance on the first call and returns that same object afterwards.
 */
#include "game/state/Global.h"

Global& Global::GetInstance() {
    static Global instance;
    return instance;
}
