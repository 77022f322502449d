// A user's own header that shares its name with one of the layer's.
#pragma once

constexpr int UserBackgroundHeader = 1;
