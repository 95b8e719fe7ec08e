/*
 * Holds the one shared window geometry, all zero until it is filled.
 */
#include "movie/movie_window.h"

MovieWindowGeometry MovieWindow;
