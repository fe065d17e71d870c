/*
 * Publishes MKL's numbers for the fields of a summary statistics task, and for its methods of
 * computation, as worksheet functions without arguments. The names with ED go to VSL.SSCompute and
 * VSL.SSResult as Param, those with METHOD to VSL.SSCompute as _Method. Either the function's
 * value or its name as text will do, since Enum_ evaluates a name. Each macro call stands alone,
 * with a record, a function and an export of its own.
 */
#include "tesvel/constant.h"

// The value is the number by which MKL knows the field, not an address; the help says what the
// field holds. This field and the next five are the ones that vsl::SSTask hands over when it
// creates a task.
TESVEL_CONSTANT(VSL_SS_ED_DIMEN, "Address of a variable that holds the task dimension. ");
TESVEL_CONSTANT(VSL_SS_ED_OBSERV_N, "Address of the count of observations. ");
TESVEL_CONSTANT(VSL_SS_ED_OBSERV, "Address of the matrix of observations. ");
// The code has to agree with the array. Excel stores a table of two variables as a1 b1 a2 b2 a3
// b3, and vsl::column_after_column turns that into a1 a2 a3 b1 b2 b3.
TESVEL_CONSTANT(VSL_SS_ED_OBSERV_STORAGE,
                "Address of the code that says how the observations are laid out. ");
TESVEL_CONSTANT(VSL_SS_ED_INDC, "Address of the flags that choose which variables take part. ");
TESVEL_CONSTANT(VSL_SS_ED_WEIGHTS, "Address of the weights, one for each observation. ");
TESVEL_CONSTANT(VSL_SS_ED_MEAN, "Address of the array of means. ");
// Raw moments are taken about zero: with equal weights, 1, 2, 3 and 4 give (1 + 4 + 9 + 16) / 4 =
// 7.5.
TESVEL_CONSTANT(VSL_SS_ED_2R_MOM, "Address of the array of second raw moments, the means of the squares. ");
TESVEL_CONSTANT(VSL_SS_ED_3R_MOM, "Address of the array of third raw moments, the means of the cubes. ");
TESVEL_CONSTANT(VSL_SS_ED_4R_MOM,
                "Address of the array of fourth raw moments, the means of the fourth powers. ");
TESVEL_CONSTANT(VSL_SS_ED_2C_MOM, "Address of the array of second central moments, the variances. ");
// Central moments are taken about the mean, and a cube keeps its sign: 1, 2, 3 and 4 lie at -1.5,
// -0.5, 0.5 and 1.5 from theirs, so the third moment is 0.
TESVEL_CONSTANT(VSL_SS_ED_3C_MOM, "Address of the array of third central moments. ");
TESVEL_CONSTANT(VSL_SS_ED_4C_MOM, "Address of the array of fourth central moments. ");
// Excess means that 3, the kurtosis of a normal distribution, has been subtracted, so normal data
// come out near 0.
TESVEL_CONSTANT(VSL_SS_ED_KURTOSIS, "Address of the array of excess kurtoses. ");
TESVEL_CONSTANT(VSL_SS_ED_SKEWNESS, "Address of the array of skewnesses. ");
TESVEL_CONSTANT(VSL_SS_ED_MIN, "Address of the array of each variable's least value. ");
TESVEL_CONSTANT(VSL_SS_ED_MAX, "Address of the array of each variable's greatest value. ");
// A standard deviation of 2 about a mean of 4 gives 0.5; the ratio is undefined where the mean is
// 0.
TESVEL_CONSTANT(VSL_SS_ED_VARIATION, "Address of the array of standard deviations divided by their means. ");
TESVEL_CONSTANT(VSL_SS_ED_COV, "Address of the covariance matrix. ");
// A symmetric matrix can be stored whole or as one triangle: for three variables that is 9 numbers
// or 6. The address alone does not tell which, so the code has to go with it.
TESVEL_CONSTANT(VSL_SS_ED_COV_STORAGE,
                "Address of the code that says how the covariance matrix is laid out. ");
TESVEL_CONSTANT(VSL_SS_ED_COR,
                "Address of the correlation matrix, which has the variances on its diagonal. ");
TESVEL_CONSTANT(VSL_SS_ED_COR_STORAGE,
                "Address of the code that says how the correlation matrix is laid out. ");
// Weights of 1, 2 and 3 accumulate to 6 and to 1 + 4 + 9 = 14.
TESVEL_CONSTANT(VSL_SS_ED_ACCUM_WEIGHT,
                "Address of the array of size 2 that holds the accumulated weight (sum of weights) in the "
                "first position and the sum of weights squared in the second position. ");
// The count says how many probabilities MKL reads, so it must match the array in the next field.
// Each variable gets that many quantiles: 2 probabilities and 3 variables make 6 results.
TESVEL_CONSTANT(VSL_SS_ED_QUANT_ORDER_N, "Address of the count of quantiles wanted. ");
TESVEL_CONSTANT(VSL_SS_ED_QUANT_ORDER, "Address of the probabilities at which quantiles are wanted. ");
TESVEL_CONSTANT(VSL_SS_ED_QUANT_QUANTILES, "Address of the array that receives the quantiles. ");
// Each variable is sorted on its own, so values that stand side by side no longer belong to one
// observation.
TESVEL_CONSTANT(VSL_SS_ED_ORDER_STATS, "Address of the array that receives the sorted observations. ");
TESVEL_CONSTANT(VSL_SS_ED_GROUP_INDC, "Address of the group numbers, one for each observation. ");
TESVEL_CONSTANT(VSL_SS_ED_POOLED_COV_STORAGE,
                "Address of the code that says how the pooled covariance matrix is laid out. ");
TESVEL_CONSTANT(VSL_SS_ED_POOLED_MEAN, "Address of the means pooled over all groups. ");
TESVEL_CONSTANT(VSL_SS_ED_POOLED_COV, "Address of the covariance matrix pooled over all groups. ");
TESVEL_CONSTANT(VSL_SS_ED_GROUP_COV_INDC,
                "Address of the flags that choose which groups get estimates of their own. ");
TESVEL_CONSTANT(VSL_SS_ED_GROUP_MEAN, "Address of the means of each group. ");
TESVEL_CONSTANT(VSL_SS_ED_GROUP_COV_STORAGE,
                "Address of the code that says how the groups' covariance matrices are laid out. ");
TESVEL_CONSTANT(VSL_SS_ED_GROUP_COV, "Address of the covariance matrices of each group. ");
TESVEL_CONSTANT(VSL_SS_ED_ROBUST_COV_STORAGE,
                "Address of the code that says how the robust covariance matrix is laid out. ");
TESVEL_CONSTANT(VSL_SS_ED_ROBUST_COV_PARAMS_N, "Address of the count of settings for robust estimation. ");
TESVEL_CONSTANT(VSL_SS_ED_ROBUST_COV_PARAMS, "Address of the settings for robust estimation. ");
TESVEL_CONSTANT(VSL_SS_ED_ROBUST_MEAN, "Address of the means estimated so as to resist outliers. ");
TESVEL_CONSTANT(VSL_SS_ED_ROBUST_COV,
                "Address of the covariance matrix estimated so as to resist outliers. ");
TESVEL_CONSTANT(VSL_SS_ED_OUTLIERS_PARAMS_N, "Address of the count of settings for finding outliers. ");
TESVEL_CONSTANT(VSL_SS_ED_OUTLIERS_PARAMS, "Address of the settings for finding outliers. ");
TESVEL_CONSTANT(VSL_SS_ED_OUTLIERS_WEIGHT, "Address of the weights that mark each outlier with a zero. ");
TESVEL_CONSTANT(VSL_SS_ED_ORDER_STATS_STORAGE,
                "Address of the code that says how the sorted observations are laid out. ");
TESVEL_CONSTANT(VSL_SS_ED_PARTIAL_COV_IDX,
                "Address of the flags that split the variables for partial covariance. ");
TESVEL_CONSTANT(VSL_SS_ED_PARTIAL_COV, "Address of the partial covariance matrix. ");
TESVEL_CONSTANT(VSL_SS_ED_PARTIAL_COV_STORAGE,
                "Address of the code that says how the partial covariance matrix is laid out. ");
TESVEL_CONSTANT(VSL_SS_ED_PARTIAL_COR, "Address of the partial correlation matrix. ");
TESVEL_CONSTANT(VSL_SS_ED_PARTIAL_COR_STORAGE,
                "Address of the code that says how the partial correlation matrix is laid out. ");
TESVEL_CONSTANT(VSL_SS_ED_MI_PARAMS_N, "Address of the count of settings for imputing missing values. ");
TESVEL_CONSTANT(VSL_SS_ED_MI_PARAMS, "Address of the settings for imputing missing values. ");
TESVEL_CONSTANT(VSL_SS_ED_MI_INIT_ESTIMATES_N,
                "Address of the count of estimates from which imputation starts. ");
TESVEL_CONSTANT(VSL_SS_ED_MI_INIT_ESTIMATES, "Address of the estimates from which imputation starts. ");
TESVEL_CONSTANT(VSL_SS_ED_MI_SIMUL_VALS_N, "Address of the count of values simulated for the missing ones. ");
TESVEL_CONSTANT(VSL_SS_ED_MI_SIMUL_VALS, "Address of the values simulated for the missing ones. ");
TESVEL_CONSTANT(VSL_SS_ED_MI_ESTIMATES_N, "Address of the count of estimates that imputation produces. ");
TESVEL_CONSTANT(VSL_SS_ED_MI_ESTIMATES, "Address of the estimates that imputation produces. ");
TESVEL_CONSTANT(VSL_SS_ED_MI_PRIOR_N, "Address of the count of parameters of the prior for imputation. ");
TESVEL_CONSTANT(VSL_SS_ED_MI_PRIOR, "Address of the parameters of the prior for imputation. ");
// Correlations put together pair by pair can contradict each other: 0.9, 0.9 and -0.9 among three
// variables give a determinant of 1 - 1.458 - 2.43 = -2.888, which no real data could produce.
TESVEL_CONSTANT(VSL_SS_ED_PARAMTR_COR, "Address of the correlation matrix made positive semidefinite. ");
TESVEL_CONSTANT(VSL_SS_ED_PARAMTR_COR_STORAGE,
                "Address of the code that says how the repaired correlation matrix is laid out. ");
TESVEL_CONSTANT(VSL_SS_ED_STREAM_QUANT_PARAMS_N,
                "Address of the count of settings for quantiles of streaming data. ");
TESVEL_CONSTANT(VSL_SS_ED_STREAM_QUANT_PARAMS, "Address of the settings for quantiles of streaming data. ");
TESVEL_CONSTANT(VSL_SS_ED_STREAM_QUANT_ORDER_N,
                "Address of the count of quantiles wanted of streaming data. ");
TESVEL_CONSTANT(VSL_SS_ED_STREAM_QUANT_ORDER,
                "Address of the probabilities at which quantiles of streaming data are wanted. ");
TESVEL_CONSTANT(VSL_SS_ED_STREAM_QUANT_QUANTILES,
                "Address of the array that receives the quantiles of streaming data. ");

// From here on the values choose an algorithm instead of a field. If the method is left out, Enum_
// gives 0, with which VSL.SSCompute is documented only to set the task up.
TESVEL_CONSTANT(VSL_SS_METHOD_FAST, "Fast method for calculation of the estimates: ");
// The means have to be in the task before the computation, because this method reads them instead
// of estimating them.
TESVEL_CONSTANT(VSL_SS_METHOD_FAST_USER_MEAN,
                "Fast method that takes deviations from the means that the task already holds. ");
TESVEL_CONSTANT(VSL_SS_METHOD_1PASS, "One-pass method for calculation of the estimates. ");
TESVEL_CONSTANT(VSL_SS_METHOD_TBS, "TBS method for robust estimation of covariance and mean ");
TESVEL_CONSTANT(VSL_SS_METHOD_BACON, "BACON method for finding outliers. ");
TESVEL_CONSTANT(VSL_SS_METHOD_MI, "Multiple imputation method for filling in missing values. ");
TESVEL_CONSTANT(VSL_SS_METHOD_SD, "Spectral decomposition method for repairing a correlation matrix. ");
TESVEL_CONSTANT(VSL_SS_METHOD_SQUANTS_ZW, "Zhang and Wang's method for quantiles of streaming data. ");
TESVEL_CONSTANT(VSL_SS_METHOD_SQUANTS_ZW_FAST,
                "Faster form of Zhang and Wang's method for quantiles of streaming data. ");
