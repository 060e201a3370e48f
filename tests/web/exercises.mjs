// The seven exercises with the example entry of each, and the capture of
// its screen on the terminal in docs/screens.
export const exercises = [
  { key: '1', name: '1-primes', typed: '100' },
  { key: '2', name: '2-lcm', typed: '4 6' },
  { key: '3', name: '3-gcd', typed: '12 18' },
  { key: '4', name: '4-reduce', typed: '12 8' },
  { key: '5', name: '5-common-denominator', typed: '2 1 3 1' },
  { key: '6', name: '6-add', typed: '1 2 1 2 3 2' },
  { key: '7', name: '7-subtract', typed: '2 4 1 1 4 3' },
];
