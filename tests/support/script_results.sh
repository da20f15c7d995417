# The tally of a test script: `result NAME STATUS` prints "ok [PART: NAME]" or "FAIL [PART: NAME]"
# and counts it; `summary` prints "PART: N passed, M failed" and returns 1 on any failure.
# Set `part` before sourcing.
passed=0
failed=0
result() {  # NAME STATUS
  if [ "$2" -eq 0 ]; then echo "ok [$part: $1]"; passed=$((passed + 1));
  else echo "FAIL [$part: $1]"; failed=$((failed + 1)); fi
}
summary() {
  echo "$part: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}
