// The compiler's 128-bit unsigned integer, for exact decimal rounding.
#pragma once

__extension__ typedef unsigned __int128 uint128;
