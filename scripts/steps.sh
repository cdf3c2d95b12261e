# Sourced by the scripts. step LOG MESSAGE COMMAND...: prints MESSAGE as the
# step's one line and appends the command's output to LOG, which is shown in
# full when the command fails (and the script exits).
step() {
  local log=$1 message=$2
  shift 2
  echo "$message"
  if ! "$@" >>"$log" 2>&1 </dev/null; then
    echo "error: ${message%...} failed; the full log ($log) follows:" >&2
    cat "$log" >&2
    exit 1
  fi
}

# The command prefix that runs as root: none for root, sudo when there is one.
root_prefix() {
  if [ "$(id -u)" -eq 0 ]; then
    SUDO=()
  elif command -v sudo >/dev/null 2>&1; then
    SUDO=(sudo)
  else
    return 1
  fi
}
