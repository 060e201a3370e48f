#!/usr/bin/env bash
# ci_command_test.sh README CI_SCRIPT: the continuous integration script runs
# the README's test command as it stands, so that the command a new user
# pastes is the one tested.
set -u
readme=$1 ci=$2
command=$(grep -x 'tools/install-deps.sh test && .*' "$readme")
if [ "$(printf '%s\n' "$command" | grep -c .)" -ne 1 ]; then
  echo "FAIL: the README has no single test command starting 'tools/install-deps.sh test &&'"
  exit 1
fi
if ! grep -qxF -- "$command" "$ci"; then
  echo "FAIL: $ci does not run the README's test command:"
  echo "  $command"
  exit 1
fi
echo "the CI script runs the README's test command"
