# The game's two fonts come from Debian packages, chosen here once.
# Captions need the star U+2605 and an italic; digits need a comma.
function(briskal_find_font var)
  unset(${var} CACHE)  # so that a build folder follows a change of the choice here
  find_file(${var} NAMES ${ARGN}
    PATHS /usr/share/fonts/truetype/dejavu /usr/share/fonts/truetype/dseg
    NO_DEFAULT_PATH REQUIRED)
endfunction()

briskal_find_font(BRISKAL_FONT_CAPTION DejaVuSansCondensed-Bold.ttf)
briskal_find_font(BRISKAL_FONT_CAPTION_ITALIC DejaVuSansCondensed-BoldOblique.ttf)
briskal_find_font(BRISKAL_FONT_FALLBACK DejaVuSans.ttf)
briskal_find_font(BRISKAL_FONT_DIGITS DSEG7Classic-Bold.ttf)
