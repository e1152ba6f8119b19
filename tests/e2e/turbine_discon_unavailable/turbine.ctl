! control commands: the tower top (node 2) is the nacelle, the shaft (element 2) the generator
! and the torque-measurement element; the controller is the external DISCON
BEGINCONTROL_GENERAL
ROUTINE  DISCON
TURBINE  NACELNO  2
OBJECT   1  Elem 2  Type GENERATOR
OBJECT   1  Elem 2  Measure TORQUE  END 2
GENERATOR 1  GEAR  1.0
TURBINE  COMMINT  0.1
ENDCONTROL_GENERAL
