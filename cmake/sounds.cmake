# The game's sounds are WAV files that briskal-synth renders at build time:
# briskal_render_sounds(SYNTH) with the synthesiser's target or, in a build
# for another machine, the path of one built for this one.
set(BRISKAL_SOUND_DIR ${CMAKE_BINARY_DIR}/assets/sounds CACHE INTERNAL "Generated game sounds")
set(BRISKAL_SOUND_NAMES button stop win adjust credit reel_0 reel_1 reel_2 reel_3)

function(briskal_render_sounds synth)
  set(files)
  foreach(name ${BRISKAL_SOUND_NAMES})
    list(APPEND files ${BRISKAL_SOUND_DIR}/${name}.wav)
  endforeach()
  add_custom_command(
    OUTPUT ${files}
    COMMAND ${synth} ${BRISKAL_SOUND_DIR}
    DEPENDS ${synth}
    COMMENT "Rendering the game's sounds"
    VERBATIM)
  add_custom_target(briskal_sounds ALL DEPENDS ${files})
endfunction()
