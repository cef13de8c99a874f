# Reads a CTest log (--output-on-failure) and prints, one a line, the failed tests whose leak
# checker itself crashed after the test had passed: GoogleTest's "[  PASSED  ]" summary with no
# "[  FAILED  ]" line, then "LeakSanitizer has encountered a fatal error". Its tracer, which
# stops every thread to scan their stacks as a program ends, now and then falls over a thread
# of the OpenGL driver on a loaded machine; that says nothing of the program, whose leaks were
# never looked at. A test that failed, crashed before its end or gives no verdict of its own
# (a script) is never named: its failure stands.
/Test +#[0-9]+: [^ ]+ [.]* *[*][*][*]/ {
  name = $0; sub(/.*Test +#[0-9]+: /, "", name); sub(/ .*/, "", name)
  passed = 0; failed = 0
  next
}
/^ *Start +[0-9]+: / || /^ *[0-9]+\/[0-9]+ Test +#/ { name = "" }
name == "" { next }
/^\[  FAILED  \]/ { failed = 1 }
/^\[  PASSED  \] [0-9]+ tests?\./ { passed = 1 }
/LeakSanitizer has encountered a fatal error/ {
  if (passed && !failed) print name
  name = ""
}
