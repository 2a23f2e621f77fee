# The game's two fonts come from Debian packages, chosen here once (also for
# the browser build, which packages them with the page).
# Captions draw the star U+2605 from the fallback font, and slant their
# italics when the caption font has no italic of its own; digits need a comma.
function(briskal_find_font var)
  unset(${var} CACHE)  # so that a build folder follows a change of the choice here
  find_file(${var} NAMES ${ARGN}
    PATHS /usr/share/fonts/truetype/dejavu /usr/share/fonts/truetype/dseg
          /usr/share/fonts/opentype/dosis
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
endfunction()

# Rounded heavy strokes, as the lettering of the keys and titles.
briskal_find_font(BRISKAL_FONT_CAPTION Dosis-ExtraBold.otf)
briskal_find_font(BRISKAL_FONT_FALLBACK DejaVuSans.ttf)
briskal_find_font(BRISKAL_FONT_DIGITS DSEG7Classic-Bold.ttf)
