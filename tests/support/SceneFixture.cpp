#include "tests/support/SceneFixture.h"
