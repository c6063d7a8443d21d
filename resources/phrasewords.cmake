# Every word of every phrase-set file must be pronounceable by the recognizer: checked at build time.
file(GLOB_RECURSE _phrase_set_files CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*SR*Set.txt")
add_executable(bg_phrase_check "${CMAKE_CURRENT_SOURCE_DIR}/generators/phrasecheck/CheckPhraseWords.cpp"
  "${PROJECT_SOURCE_DIR}/platform/media/SpokenForm.cpp" "${PROJECT_SOURCE_DIR}/platform/media/RecognizerWords.cpp")
target_include_directories(bg_phrase_check PRIVATE "${PROJECT_SOURCE_DIR}")
set(_phrase_stamp "${CMAKE_CURRENT_BINARY_DIR}/phrase-words.checked")
add_custom_command(OUTPUT "${_phrase_stamp}"
  COMMAND bg_phrase_check "${POCKETSPHINX_MODELDIR}/en-us/cmudict-en-us.dict" "${_phrase_stamp}" ${_phrase_set_files}
  DEPENDS bg_phrase_check ${_phrase_set_files} VERBATIM)
add_custom_target(bg_phrase_words DEPENDS "${_phrase_stamp}")
add_dependencies(bg_resources bg_phrase_words)
