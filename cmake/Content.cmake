# The sample content: the resource folder beside the executable, generated from content/ by
# tools/make_content.py, and the C++ side of the resource catalogue generated from the same
# table. Both are rebuilt only when the generators or their tables change.
set(TOLO_RUNTIME_DIR "${CMAKE_BINARY_DIR}/bin")
set(TOLO_CONTENT_DIR "${TOLO_RUNTIME_DIR}/resources")

# The picture generator needs Debian's python3-pil, which a Python of one's own lacks.
find_program(TOLO_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT TOLO_PYTHON3)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(TOLO_PYTHON3 "${Python3_EXECUTABLE}")
endif()
execute_process(COMMAND "${TOLO_PYTHON3}" -c "import PIL" RESULT_VARIABLE tolo_pil_missing
                OUTPUT_QUIET ERROR_QUIET)
if(tolo_pil_missing)
  message(FATAL_ERROR "${TOLO_PYTHON3} cannot import PIL: install python3-pil (scripts/setup.sh)")
endif()
find_program(TOLO_OGGENC oggenc REQUIRED)

file(GLOB_RECURSE TOLO_CONTENT_INPUTS CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/content/*")
# Every module of the generator, the picture families' folder included: a change to any of
# them generates the content again, and a module added is picked up at the next build.
file(GLOB_RECURSE TOLO_CONTENT_TOOLS CONFIGURE_DEPENDS
     "${PROJECT_SOURCE_DIR}/tools/make_content.py"
     "${PROJECT_SOURCE_DIR}/tools/content/*.py")
# The item type names of the coordinates file come from the enumeration itself.
list(APPEND TOLO_CONTENT_INPUTS ${TOLO_CONTENT_TOOLS} "${PROJECT_SOURCE_DIR}/src/game/items/ItemType.h")
set(TOLO_CONTENT_STAMP "${CMAKE_BINARY_DIR}/content.stamp")
add_custom_command(
  OUTPUT "${TOLO_CONTENT_STAMP}"
  COMMAND "${TOLO_PYTHON3}" "${PROJECT_SOURCE_DIR}/tools/make_content.py" "${TOLO_CONTENT_DIR}"
          --sheets "${TOLO_RUNTIME_DIR}/content-sheets" --stamp "${TOLO_CONTENT_STAMP}"
          --oggenc "${TOLO_OGGENC}"
  DEPENDS ${TOLO_CONTENT_INPUTS}
  COMMENT "Generating the sample content into ${TOLO_CONTENT_DIR}"
  VERBATIM)
add_custom_target(tolo_content ALL DEPENDS "${TOLO_CONTENT_STAMP}")

# Adds the generated catalogue (globals, ids, name tables, per-group extraction) to target.
function(tolo_add_resource_catalogue target)
  set(out "${CMAKE_BINARY_DIR}/generated")
  set(files "${out}/resources/ResourceCatalogue.h" "${out}/resources/ResourceCatalogueData.cpp")
  add_custom_command(
    OUTPUT ${files}
    COMMAND "${TOLO_PYTHON3}" "${PROJECT_SOURCE_DIR}/tools/gen_resource_catalogue.py"
            "${PROJECT_SOURCE_DIR}/content/catalogue.tsv" "${out}"
    DEPENDS "${PROJECT_SOURCE_DIR}/tools/gen_resource_catalogue.py"
            "${PROJECT_SOURCE_DIR}/content/catalogue.tsv"
    COMMENT "Generating the resource catalogue"
    VERBATIM)
  target_sources(${target} PRIVATE ${files})
  target_include_directories(${target} PUBLIC "${out}")
endfunction()

# A test program that reads the generated resource folder, named by TOLO_CONTENT_DIR; building
# it brings the content up to date.
function(tolo_use_generated_content target)
  target_compile_definitions(${target} PRIVATE TOLO_CONTENT_DIR="${TOLO_CONTENT_DIR}")
  add_dependencies(${target} tolo_content)
endfunction()

# A planted case runs a check over a copy of the resources with one fault put in, to show the
# check finds it: it tests the check, whose verdict is the same in every build, so the sanitizer
# builds leave the planted cases to the normal build and run the checks over the real content
# alone. tolo_cases_to_run(<out> <cases...>) gives the cases this build runs.
#
# A long check (one that plays the game through the harness for minutes) may also list a case
# CASE_sample beside its case CASE: a cheap part of it that still plays every kind of case once
# (the sanitizer builds' harness runs several times slower). The normal build runs CASE whole
# and leaves the sample out; the sanitizer builds run CASE_sample in its place.
function(tolo_cases_to_run out)
  set(cases ${ARGN})
  set(samples ${cases})
  list(FILTER samples INCLUDE REGEX "_sample$")
  if(TOLO_SANITIZE OR TOLO_TSAN)
    list(FILTER cases EXCLUDE REGEX "(^|[._])(planted|moved)([._]|$)")
    foreach(sample IN LISTS samples)
      string(REGEX REPLACE "_sample$" "" whole "${sample}")
      list(REMOVE_ITEM cases "${whole}")
    endforeach()
  elseif(samples)
    list(REMOVE_ITEM cases ${samples})
  endif()
  set(${out} ${cases} PARENT_SCOPE)
endfunction()

# One CTest test per case of a content check's test script (SCRIPT --list names them), named
# game_app.PREFIX.CASE: SCRIPT RESOURCES CASE over the generated folder, after the content and
# the harness are built (game_app.gamedata.content), with the harness in TOLO_GAME_HARNESS.
function(tolo_add_content_case_tests script prefix)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${script}")
  execute_process(COMMAND "${TOLO_PYTHON3}" "${script}" --list
                  OUTPUT_VARIABLE cases RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(failed)
    message(FATAL_ERROR "${script} --list failed")
  endif()
  string(REPLACE "\n" ";" cases "${cases}")
  tolo_cases_to_run(cases ${cases})
  foreach(case IN LISTS cases)
    add_test(NAME game_app.${prefix}.${case}
             COMMAND "${TOLO_PYTHON3}" "${script}" "${TOLO_CONTENT_DIR}" "${case}")
    set_tests_properties(game_app.${prefix}.${case} PROPERTIES FIXTURES_REQUIRED tolo_gamedata
                         ENVIRONMENT "TOLO_GAME_HARNESS=$<TARGET_FILE:game_harness>")
  endforeach()
endfunction()

# The game data tests: tests/game/app/check_content_test.py runs the checker over the
# generated folder and over broken copies of it, one CTest test per case, after the content
# is built; GameDataTest reads the generated data with the game's readers.
function(tolo_add_gamedata_tests)
  # CTest cannot depend on a target: this test brings the content, and the harness that draws
  # the board's geometry for the checker, up to date first.
  add_test(NAME game_app.gamedata.content
           COMMAND "${CMAKE_COMMAND}" --build "${CMAKE_BINARY_DIR}" --target tolo_content game_harness)
  set_tests_properties(game_app.gamedata.content PROPERTIES FIXTURES_SETUP tolo_gamedata)
  # The generated data through the game's own readers.
  if(TARGET game_app_GameDataTest)
    tolo_use_generated_content(game_app_GameDataTest)
  endif()
  tolo_add_content_case_tests("${CMAKE_CURRENT_SOURCE_DIR}/check_content_test.py" gamedata)
endfunction()

# The fit check: tests/game/app/check_fit_test.py plays the screens' worst cases through the
# harness and checks the boxes the game draws, one CTest test for all scenarios and one per
# planted fault, after the content and the harness are built.
function(tolo_add_fit_tests)
  # The cases name the planted and moved faults, which the check's package tools/fit holds.
  file(GLOB fit_modules "${PROJECT_SOURCE_DIR}/tools/fit/*.py")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tools/check_fit.py"
               ${fit_modules})
  tolo_add_harness_case_tests(fit check_fit_test.py)
endfunction()

# The card words: tools/check_card_words.py holds the words of every dish card to the parts its
# sample dish and its orders show and to its machines, read through the harness
# (tests/game/app/card_words_test.py, one CTest test per case); planted: the lettuce sandwich's
# card in a copy of the resources naming a part more, and not naming the ketchup its orders show.
function(tolo_add_card_words_tests)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tools/check_card_words.py")
  tolo_add_harness_case_tests(cardwords card_words_test.py)
endfunction()

# A test script of the same shape as the fit check's (SCRIPT HARNESS RESOURCES CASE, --list
# naming its cases), one CTest test per case named game_app.TOPIC.CASE, after the content
# and the harness are built.
function(tolo_add_harness_case_tests topic script_name)
  set(script "${CMAKE_CURRENT_SOURCE_DIR}/${script_name}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${script}")
  execute_process(COMMAND "${TOLO_PYTHON3}" "${script}" --list
                  OUTPUT_VARIABLE cases RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(failed)
    message(FATAL_ERROR "${script} --list failed")
  endif()
  string(REPLACE "\n" ";" cases "${cases}")
  tolo_cases_to_run(cases ${cases})
  foreach(case IN LISTS cases)
    add_test(NAME game_app.${topic}.${case}
             COMMAND "${TOLO_PYTHON3}" "${script}" "$<TARGET_FILE:game_harness>" "${TOLO_CONTENT_DIR}" "${case}")
    set_tests_properties(game_app.${topic}.${case} PROPERTIES FIXTURES_REQUIRED tolo_gamedata)
  endforeach()
endfunction()

# The served levels: tools/serve_levels.py plays every story and expert level to its end served
# by the harness's player (nothing conjured), in shards that run side by side, and fails on a
# customer lost for what the belt never brought or a level ending without its goal. The planted
# tests run one level on a copy of the resources with one fault: a belt that never brings bowls,
# a goal out of reach. Like the lesson walk, the normal build only, labelled "serve".
function(tolo_add_serve_level_tests)
  if(TOLO_SANITIZE OR TOLO_TSAN)
    return()
  endif()
  set(script "${PROJECT_SOURCE_DIR}/tools/serve_levels.py")
  set(shards 4)
  foreach(shard RANGE 1 ${shards})
    add_test(NAME game_app.serve.levels_${shard}_of_${shards}
             COMMAND "${TOLO_PYTHON3}" "${script}" "$<TARGET_FILE:game_harness>" "${TOLO_CONTENT_DIR}" --jobs 1
                     --shard ${shard}/${shards})
    set_tests_properties(game_app.serve.levels_${shard}_of_${shards} PROPERTIES FIXTURES_REQUIRED tolo_gamedata
                         LABELS serve TIMEOUT 1800 ENVIRONMENT "SDL_AUDIODRIVER=dummy")
  endforeach()
  # Each plant with the level it is played on: soup is ordered from day 21, but bowls come
  # only from the belt where no shelf holds them, first on day 38.
  foreach(plant IN ITEMS "no_bowls|no-belt:Bowl|^story level 38$" "goal|goal:0-4|")
    string(REPLACE "|" ";" parts "${plant}")
    list(GET parts 0 name)
    list(GET parts 1 rule)
    list(LENGTH parts count)
    set(only)
    if(count GREATER 2)
      list(GET parts 2 regex)
      if(regex)
        set(only --only "${regex}")
      endif()
    endif()
    add_test(NAME game_app.serve.planted_${name}
             COMMAND "${TOLO_PYTHON3}" "${script}" "$<TARGET_FILE:game_harness>" "${TOLO_CONTENT_DIR}" --jobs 1
                     --plant ${rule} ${only})
    set_tests_properties(game_app.serve.planted_${name} PROPERTIES FIXTURES_REQUIRED tolo_gamedata
                         LABELS serve TIMEOUT 600 ENVIRONMENT "SDL_AUDIODRIVER=dummy")
  endforeach()
  # Days 1 to 16 for a new player who took the first card before every level and for one who
  # took the last; planted: a belt that never brings the large cups only the first needs (the
  # large cola, his day 2 card) or the large side boxes only the last needs (the large fries),
  # each played by that player alone.
  add_test(NAME game_app.serve.first_and_last_card_days_1_16
           COMMAND "${TOLO_PYTHON3}" "${script}" "$<TARGET_FILE:game_harness>" "${TOLO_CONTENT_DIR}" --jobs 1
                   --cards 16)
  foreach(plant IN ITEMS "first_card_no_large_cups|no-belt:LargeDrinkCont|, first card$"
                         "last_card_no_large_side_boxes|no-belt:LargeSideCont|, last card$")
    string(REPLACE "|" ";" parts "${plant}")
    list(GET parts 0 name)
    list(GET parts 1 rule)
    list(GET parts 2 regex)
    add_test(NAME game_app.serve.planted_${name}
             COMMAND "${TOLO_PYTHON3}" "${script}" "$<TARGET_FILE:game_harness>" "${TOLO_CONTENT_DIR}" --jobs 1
                     --cards 16 --plant ${rule} --only "${regex}")
  endforeach()
  set_tests_properties(game_app.serve.first_and_last_card_days_1_16 game_app.serve.planted_first_card_no_large_cups
                       game_app.serve.planted_last_card_no_large_side_boxes
                       PROPERTIES FIXTURES_REQUIRED tolo_gamedata LABELS serve TIMEOUT 600
                                  ENVIRONMENT "SDL_AUDIODRIVER=dummy")
  # The same days at a new player's pace (--pace: the paced player, who clicks, once per seed),
  # in shards that run side by side; planted: the customers' patience cut to a tenth on day 11,
  # the first sandwich day of the first-card player, which the served-levels player still serves
  # in time, and a raw muffin's top, which comes only with the muffin, riding the belt alone too:
  # one more kind than any order can use, on day 13, the first-card player's muffin sandwich
  # day. Planted in the game's code by the harness (--fault): the two ovens' click priority
  # swapped (days 6 and 9, the first-card player's stacked ovens), a robot that counts every
  # ordered plate twice (day 10, breakfast plates), and one that brings a cornbread every other
  # item whatever the orders want, clogging the belt (day 10, one seed).
  set(pace_seeds 4)
  set(paced_tests game_app.serve.planted_paced_short_patience game_app.serve.planted_paced_extra_belt_kind
                  game_app.serve.planted_paced_swapped_oven_clicks game_app.serve.planted_paced_robot_counts_twice
                  game_app.serve.planted_paced_belt_junk)
  foreach(shard RANGE 1 ${shards})
    add_test(NAME game_app.serve.paced_days_1_16_${shard}_of_${shards}
             COMMAND "${TOLO_PYTHON3}" "${script}" "$<TARGET_FILE:game_harness>" "${TOLO_CONTENT_DIR}" --jobs 1
                     --cards 16 --pace ${pace_seeds} --shard ${shard}/${shards})
    list(APPEND paced_tests game_app.serve.paced_days_1_16_${shard}_of_${shards})
  endforeach()
  add_test(NAME game_app.serve.planted_paced_short_patience
           COMMAND "${TOLO_PYTHON3}" "${script}" "$<TARGET_FILE:game_harness>" "${TOLO_CONTENT_DIR}" --jobs 1
                   --cards 16 --pace ${pace_seeds} --plant patience:0-10 --only ", first card,")
  add_test(NAME game_app.serve.planted_paced_extra_belt_kind
           COMMAND "${TOLO_PYTHON3}" "${script}" "$<TARGET_FILE:game_harness>" "${TOLO_CONTENT_DIR}" --jobs 1
                   --cards 16 --pace ${pace_seeds} --plant on-belt:EnglishMuffinTopRaw
                   --only "^story level 13, first card,")
  foreach(fault IN ITEMS "swapped_oven_clicks|swapped-oven-clicks|${pace_seeds}|^story level [69], first card,"
                         "robot_counts_twice|robot-counts-twice:PlateEntreeSmall|${pace_seeds}|^story level 10, first card,"
                         "belt_junk|robot-brings-junk:Cornbread|1|^story level 10, first card,")
    string(REPLACE "|" ";" parts "${fault}")
    list(GET parts 0 name)
    list(GET parts 1 rule)
    list(GET parts 2 seeds)
    list(GET parts 3 regex)
    add_test(NAME game_app.serve.planted_paced_${name}
             COMMAND "${TOLO_PYTHON3}" "${script}" "$<TARGET_FILE:game_harness>" "${TOLO_CONTENT_DIR}" --jobs 1
                     --cards 16 --pace ${seeds} --fault ${rule} --only "${regex}")
  endforeach()
  set_tests_properties(${paced_tests} PROPERTIES FIXTURES_REQUIRED tolo_gamedata LABELS serve TIMEOUT 900
                                                 ENVIRONMENT "SDL_AUDIODRIVER=dummy")
endfunction()

# The lesson walk: tools/walk_lessons.py starts every story and expert level with every card
# the item choice offers there and plays its lessons through the harness, in shards that run
# side by side. It plays some 730 levels, 13 minutes of test time in all: it runs in the
# normal build only (the sanitizer builds' harness would take hours), labelled "lessons".
function(tolo_add_lesson_walk_tests)
  if(TOLO_SANITIZE OR TOLO_TSAN)
    return()
  endif()
  set(shards 8)
  foreach(shard RANGE 1 ${shards})
    add_test(NAME game_app.lessons.walk_${shard}_of_${shards}
             COMMAND "${TOLO_PYTHON3}" "${PROJECT_SOURCE_DIR}/tools/walk_lessons.py" "$<TARGET_FILE:game_harness>"
                     "${TOLO_CONTENT_DIR}" --jobs 1 --shard ${shard}/${shards})
    set_tests_properties(game_app.lessons.walk_${shard}_of_${shards} PROPERTIES FIXTURES_REQUIRED tolo_gamedata
                         LABELS lessons TIMEOUT 1800 ENVIRONMENT "SDL_AUDIODRIVER=dummy")
  endforeach()
  # The story's first lessons walked again by a slower player, who lets three seconds pass
  # before each step's first click: the machines finish meanwhile, and each step's words must
  # hold on the board such a player leaves.
  add_test(NAME game_app.lessons.slow_walk_first_levels
           COMMAND "${TOLO_PYTHON3}" "${PROJECT_SOURCE_DIR}/tools/walk_lessons.py" "$<TARGET_FILE:game_harness>"
                   "${TOLO_CONTENT_DIR}" --jobs 1 --slow 300 --only "^level [1-9], ")
  set_tests_properties(game_app.lessons.slow_walk_first_levels PROPERTIES FIXTURES_REQUIRED tolo_gamedata
                       LABELS lessons TIMEOUT 600 ENVIRONMENT "SDL_AUDIODRIVER=dummy")
  # That slower player again, who at a step that starts at a machine or a customer first takes
  # a plate (or the lesson's item) into his empty hand where the lesson lets him: each step's
  # words must hold with it there.
  add_test(NAME game_app.lessons.hand_walk_first_levels
           COMMAND "${TOLO_PYTHON3}" "${PROJECT_SOURCE_DIR}/tools/walk_lessons.py" "$<TARGET_FILE:game_harness>"
                   "${TOLO_CONTENT_DIR}" --jobs 1 --slow 300 --hand --only "^level [1-9], ")
  set_tests_properties(game_app.lessons.hand_walk_first_levels PROPERTIES FIXTURES_REQUIRED tolo_gamedata
                       LABELS lessons TIMEOUT 600 ENVIRONMENT "SDL_AUDIODRIVER=dummy")
  # The walk's reading of a step's words, and a step's words planted wrong in a copy of the
  # resources and walked through the game (game_app.lessons.CASE).
  tolo_add_harness_case_tests(lessons walk_lessons_test.py)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tools/walk_lessons.py"
               "${PROJECT_SOURCE_DIR}/tools/lesson_words.py")
endfunction()
