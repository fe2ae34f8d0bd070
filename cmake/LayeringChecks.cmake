# Checks that the layers' include rules hold: a header of a higher layer is not found from a
# lower one. Each probe is compiled with the include directories of the layer it stands for.
function(ombrel_layering_probe name target probe expect)
  add_test(NAME layering.${name}
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only
            "-I$<JOIN:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,;-I>"
            ${PROJECT_SOURCE_DIR}/cmake/layering/${probe}
    COMMAND_EXPAND_LISTS)
  if(expect STREQUAL "compiles")
    set_tests_properties(layering.${name} PROPERTIES FAIL_REGULAR_EXPRESSION "error")
  else()
    # Only a missing header counts: any other error would not show the rule.
    set_tests_properties(layering.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${expect}.*(No such file|not found)")
  endif()
endfunction()

ombrel_layering_probe(PlatformSeesItself ombrel_platform PlatformIncludesPlatform.cpp compiles)
ombrel_layering_probe(PlatformCannotIncludeControl ombrel_platform PlatformIncludesControl.cpp "ombrel/control/Ombrel.h")
ombrel_layering_probe(ControlCannotIncludeDesign ombrel_control ControlIncludesDesign.cpp "ombrel/design/Register.h")
add_test(NAME layering.NoRelativeIncludes COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/NoRelativeIncludes.cmake)
